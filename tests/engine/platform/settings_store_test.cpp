#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/support/platform_env.h"

namespace {

namespace fs = std::filesystem;
using SettingsStoreTest = testsupport::PlatformTest;

std::string storePath(const testsupport::PlatformEnv& env) {
    return env.writableDir() + "settings.json";
}

TEST_F(SettingsStoreTest, ValuesOfEveryKindSurviveARestart) {
    auto& s = eng::settings();
    s.setBool("flag", true);
    s.setInt("coins", -42);
    s.setFloat("volume", 0.35f);
    s.setString("name", "Zoë \"quoted\"\n");
    s.setString("", "empty key");
    s.setInt("gone", 1);
    s.remove("gone");
    env.restartSettings();

    auto& r = eng::settings();
    EXPECT_TRUE(r.getBool("flag", false));
    EXPECT_EQ(r.getInt("coins", 0), -42);
    EXPECT_EQ(r.getFloat("volume", 0.f), 0.35f);
    EXPECT_EQ(r.getString("name", ""), "Zoë \"quoted\"\n");
    EXPECT_EQ(r.getString("", ""), "empty key");
    EXPECT_FALSE(r.contains("gone"));
    EXPECT_EQ(r.getInt("gone", 7), 7);
}

TEST_F(SettingsStoreTest, AbsentKeyOrOtherKindGivesTheDefault) {
    auto& s = eng::settings();
    EXPECT_EQ(s.getInt("missing", 200), 200);
    EXPECT_EQ(s.getString("missing", "d"), "d");
    s.setBool("kind", true);
    EXPECT_EQ(s.getInt("kind", 5), 5);
    s.setInt("kind", 3);  // the int replaces the bool
    EXPECT_FALSE(s.getBool("kind", false));
    EXPECT_EQ(s.getInt("kind", 5), 3);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsIgnored) {
    eng::settings().setInt("coins", 10);
    env.restartSettings();
    // A crash between writing the temporary file and the rename leaves it behind, half written.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env) + ".tmp.part", "x"));
    fs::rename(storePath(env) + ".tmp.part", storePath(env) + ".tmp");
    EXPECT_EQ(eng::settings().getInt("coins", 0), 10);
    EXPECT_FALSE(fs::exists(storePath(env) + ".tmp"));
}

TEST_F(SettingsStoreTest, UnreadableStoreIsKeptAsideAndDefaultsApply) {
    const std::vector<std::string> broken = {"{\"int\":{\"coins\":", "[1,2]", "{\"int\":{\"coins\":\"ten\"}}",
                                             "{\"bool\":[]}", std::string("\0\1\2", 3)};
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        env.restartSettings();
        std::vector<fs::path> old;
        for (const auto& e : fs::directory_iterator(env.writableDir())) old.push_back(e.path());
        for (const auto& p : old) fs::remove(p);
        ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env), text));
        std::vector<std::string> warnings;
        auto sink = eng::setLogSink([&](eng::LogLevel l, std::string_view line) {
            if (l == eng::LogLevel::Warn) warnings.emplace_back(line);
        });
        EXPECT_EQ(eng::settings().getInt("coins", 200), 200);
        eng::setLogSink(sink);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(eng::fileUtils().readText(storePath(env) + ".bad"), text);
        // The store works on: the next write makes a good file again.
        eng::settings().setInt("coins", 5);
        env.restartSettings();
        EXPECT_EQ(eng::settings().getInt("coins", 0), 5);
    }
}

TEST_F(SettingsStoreTest, AStoreMovedAsideTwiceKeepsBothCopies) {
    for (const char* text : {"broken one", "broken two"}) {
        env.restartSettings();
        ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env), text));
        eng::settings().getInt("x", 0);
    }
    EXPECT_EQ(eng::fileUtils().readText(storePath(env) + ".bad"), "broken one");
    EXPECT_EQ(eng::fileUtils().readText(storePath(env) + ".bad1"), "broken two");
}

TEST_F(SettingsStoreTest, ReadersSeeWholeValuesWhileAWriterWrites) {
    auto& s = eng::settings();
    s.setInt("n", 0);
    s.setString("text", "0");
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            int last = 0;
            while (!done.load()) {
                const int n = s.getInt("n", -1);
                const std::string t = s.getString("text", "");
                if (n < last || t.empty() || t.find_first_not_of("0123456789") != std::string::npos) ++bad;
                last = n;
            }
        });
    }
    std::thread writer([&] {
        for (int i = 1; i <= 200; ++i) {
            s.setInt("n", i);
            s.setString("text", std::to_string(i));
        }
        done = true;
    });
    writer.join();
    for (auto& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
    env.restartSettings();
    EXPECT_EQ(eng::settings().getInt("n", 0), 200);
    EXPECT_EQ(eng::settings().getString("text", ""), "200");
}

}  // namespace
