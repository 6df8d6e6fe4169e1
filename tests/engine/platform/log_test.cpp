/*
 * Checks the replaceable log sink, the level filter, the once-only keys and the prefix for missing
 * assets. setLogSink returns the sink it replaces, and each test that installs one puts the old
 * one back, because the sinks capture locals by reference and would dangle afterwards.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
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
    // Keys outlive a single test, so they are cleared first.
    eng::resetLogOnce();
    EXPECT_TRUE(eng::logOnceKey("missing.mp3"));
    EXPECT_FALSE(eng::logOnceKey("missing.mp3"));
    EXPECT_TRUE(eng::logOnceKey("other.mp3"));
}

// A watching sink wraps the current one at once, while other threads log: every line reaches both,
// none is lost between taking the old sink and installing the new one, and the old sink comes back.
TEST(Log, AWrappingSinkSeesEveryLineAndPassesItOn) {
    // Atomic because the logger thread and this one call the sinks at the same time.
    std::atomic<int> passedOn{0}, watched{0};
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view) { ++passedOn; });
    eng::setLogLevel(eng::LogLevel::Info);
    std::atomic<bool> stop{false};
    std::thread logger([&] {
        while (!stop) eng::logInfo("tick");
    });
    eng::LogSink before = eng::wrapLogSink([&](eng::LogSink next) -> eng::LogSink {
        return [&watched, next](eng::LogLevel level, std::string_view line) {
            ++watched;
            next(level, line);
        };
    });
    for (int i = 0; i < 100; ++i) eng::logMissingAsset("frame 'x.png'");
    eng::setLogSink(before);
    stop = true;
    logger.join();
    // Read after the join, when no call can still be inside the watcher; the loop above accounts
    // for 100 of the lines.
    const int seenBefore = watched;
    eng::logInfo("after");
    eng::setLogSink(old);
    EXPECT_GE(seenBefore, 100);
    EXPECT_EQ(watched.load(), seenBefore) << "the restored sink no longer goes through the watcher";
    // One more than the watcher saw: the line logged after the restore reaches only the inner
    // sink.
    EXPECT_GE(passedOn.load(), seenBefore + 1);
}

TEST(Log, MissingAssetLinesCarryTheirPrefix) {
    std::vector<std::string> lines;
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    eng::logMissingAsset("SpriteFrameCache: no sprite frame '", "a.png", "'");
    eng::setLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "missing asset: SpriteFrameCache: no sprite frame 'a.png'");
}
