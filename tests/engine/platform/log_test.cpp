#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesLinesAtOrAboveLevel) {
    std::vector<std::string> lines;
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    eng::setLogLevel(eng::LogLevel::Info);
    eng::logDebug("hidden");
    eng::logInfo("coins ", 5);
    eng::setLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "coins 5");
}

TEST(Log, OnceKeyIsTrueOnlyFirstTime) {
    eng::resetLogOnce();
    EXPECT_TRUE(eng::logOnceKey("missing.mp3"));
    EXPECT_FALSE(eng::logOnceKey("missing.mp3"));
    EXPECT_TRUE(eng::logOnceKey("other.mp3"));
}
