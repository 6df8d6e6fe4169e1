/*
 * Checks the key-value settings store and its JSON file: what survives a restart, what happens to
 * a file that cannot be read, and when changes are written. The usual path is to prepare a file or
 * set values, call env.restartSettings(), then read through eng::settings() again. The file is
 * loaded at the first eng::settings() after a restart, so a file planted in between is what the
 * new store finds. Changes stay in memory until a commit, a flush or a restart, and an open
 * SettingsBatch holds them back as a whole.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/support/platform_env.h"

namespace {

namespace fs = std::filesystem;
using SettingsStoreTest = testsupport::PlatformTest;

// The side files in these tests, .tmp, .bad and the numbered ones, are named by adding to this
// path.
std::string storePath(const testsupport::PlatformEnv& env) {
    return env.writableDir() + "settings.json";
}

// Collects the warnings logged while it lives.
struct Warnings {
    // The sink captures this, so the object must stay where it was built, and it must end before
    // another sink's owner expects its own sink back.
    Warnings() {
        previous = eng::setLogSink([this](eng::LogLevel l, std::string_view line) {
            if (l >= eng::LogLevel::Warn) lines.emplace_back(line);
        });
    }
    ~Warnings() { eng::setLogSink(previous); }
    std::vector<std::string> lines;
    eng::LogSink previous;
};

TEST_F(SettingsStoreTest, ValuesOfEveryKindSurviveARestart) {
    auto& s = eng::settings();
    s.setBool("flag", true);
    s.setInt("coins", -42);
    s.setFloat("volume", 0.35f);
    s.setString("name", "Zoë \"quoted\"\n");
    s.setString("", "empty key");
    s.setInt("gone", 1);
    s.remove("gone");
    // No commit comes before this, so the restart itself has to save the pending changes.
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
    // A key holds one kind at a time: asking for another kind gives the default without
    // converting, and setting another kind replaces the old value.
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
    // Loading the store also clears the leftover away.
    EXPECT_FALSE(fs::exists(storePath(env) + ".tmp"));
}

TEST_F(SettingsStoreTest, UnreadableStoreIsKeptAsideAndDefaultsApply) {
    // Each text fails differently: cut-off JSON, an array at the top, a string where an int
    // belongs, an array where the group of bools belongs, and raw bytes. The last needs its length
    // of 3, since it starts with a NUL that would otherwise end the string.
    const std::vector<std::string> broken = {"{\"int\":{\"coins\":", "[1,2]", "{\"int\":{\"coins\":\"ten\"}}",
                                             "{\"bool\":[]}", std::string("\0\1\2", 3)};
    for (const auto& text : broken) {
        SCOPED_TRACE(text);
        // Restarted before the folder is emptied, so nothing the previous round still had to save
        // lands on the planted file.
        env.restartSettings();
        // Collected first so that the folder does not change under the iterator. Emptying it frees
        // the plain .bad name for this round.
        std::vector<fs::path> old;
        for (const auto& e : fs::directory_iterator(env.writableDir())) old.push_back(e.path());
        for (const auto& p : old) fs::remove(p);
        ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env), text));
        std::vector<std::string> warnings;
        auto sink = eng::setLogSink([&](eng::LogLevel l, std::string_view line) {
            if (l == eng::LogLevel::Warn) warnings.emplace_back(line);
        });
        // Triggers the load, so its one warning is caught by the sink above.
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
    // The first round takes .bad, so the second has to fall back to .bad1.
    EXPECT_EQ(eng::fileUtils().readText(storePath(env) + ".bad"), "broken one");
    EXPECT_EQ(eng::fileUtils().readText(storePath(env) + ".bad1"), "broken two");
}

TEST_F(SettingsStoreTest, ReadersSeeWholeValuesWhileAWriterWrites) {
    auto& s = eng::settings();
    // Set before the readers start, so a reader that gets a default, -1 or an empty string, has
    // caught a real gap.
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
                // The writer only counts upwards and writes decimal numbers, so a smaller n, an
                // empty text or a non-digit means a torn or stale read. The two keys are not
                // compared with each other, because they are set in separate calls.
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

// What sits at the store's name but cannot be read is moved aside whole; the start neither
// crashes (a directory), nor hangs (a pipe, an endless device), nor overflows its stack (deep
// nesting), and the store saves afresh.
TEST_F(SettingsStoreTest, WhatCannotBeReadIsMovedAsideAndTheStoreStartsAfresh) {
    namespace fs = std::filesystem;
    // make plants the obstacle at the store's path; kept checks that the same thing, not an
    // altered copy, sits at the path it is given.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> kept;
    };
    // ASSERT macros need a function that returns void, and on failure they leave just this lambda,
    // not the test.
    auto write = [](std::string text) {
        return [text](const std::string& p) { ASSERT_TRUE(eng::fileUtils().writeFileAtomic(p, text)); };
    };
    auto holds = [](std::string text) {
        return [text](const std::string& p) { return eng::fileUtils().readText(p) == text; };
    };
    // Deep enough that a parser recursing once per bracket could exhaust an ordinary stack. It is
    // tried bare and inside the int group.
    const std::string deep(200000, '[');
    const Case cases[] = {
        {"a directory", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         [](const std::string& p) { return fs::is_directory(p + "/inside"); }},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { return fs::is_fifo(p); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         [](const std::string& p) { return fs::read_symlink(p) == "/dev/zero"; }},
        {"a file whose read fails", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); },
         [](const std::string& p) { return fs::read_symlink(p) == "/proc/self/mem"; }},
        {"200,000 open brackets", write(deep), holds(deep)},
        {"a store nested 200,000 deep", write("{\"int\":" + deep), holds("{\"int\":" + deep)},
        {"a file above the size cap",
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "wb");
             ASSERT_NE(f, nullptr);
             std::fclose(f);
             fs::resize_file(p, eng::kMaxDataFileBytes + 1);
         },
         [](const std::string& p) { return fs::file_size(p) == eng::kMaxDataFileBytes + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.restartSettings();
        for (const auto& e : fs::directory_iterator(env.writableDir())) fs::remove_all(e.path());
        c.make(storePath(env));
        {
            Warnings warnings;
            EXPECT_EQ(eng::settings().getInt("coins", 200), 200);
            ASSERT_FALSE(warnings.lines.empty());
            // The last line is checked because a case may log more than one warning before the
            // move.
            EXPECT_NE(warnings.lines.back().find("kept as " + storePath(env) + ".bad"), std::string::npos)
                << warnings.lines.back();
        }
        EXPECT_TRUE(c.kept(storePath(env) + ".bad"));
        // A fresh save must work and must leave the copy alone, hence the second check of kept
        // after another restart.
        eng::settings().setInt("coins", 5);
        env.restartSettings();
        EXPECT_EQ(eng::settings().getInt("coins", 0), 5);
        EXPECT_TRUE(c.kept(storePath(env) + ".bad"));
    }
}

TEST_F(SettingsStoreTest, AFileWithoutReadPermissionIsMovedAsideNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
    eng::settings().setInt("coins", 77);
    env.restartSettings();
    // Renaming needs rights on the folder, not on the file, so the store can still be moved.
    ASSERT_EQ(::chmod(storePath(env).c_str(), 0), 0);
    Warnings warnings;
    EXPECT_EQ(eng::settings().getInt("coins", 0), 0);
    EXPECT_FALSE(warnings.lines.empty());
    eng::settings().setInt("coins", 1);
    ::chmod((storePath(env) + ".bad").c_str(), 0600);
    EXPECT_NE(eng::fileUtils().readText(storePath(env) + ".bad")->find("77"), std::string::npos);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeMovedAsideIsLeftAsItIsAndNothingIsSaved) {
    // Every name the store could move it to is taken.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env) + ".bad", "taken"));
    // Together with .bad itself this takes 1000 names, up to .bad999.
    for (int n = 1; n < 1000; ++n)
        ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env) + ".bad" + std::to_string(n), "taken"));
    const std::string broken = "{\"int\":{\"coins\":12,";
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(storePath(env), broken));
    {
        Warnings warnings;
        EXPECT_EQ(eng::settings().getInt("coins", 0), 0);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("cannot be moved aside"), std::string::npos) << warnings.lines[0];
    }
    EXPECT_TRUE(eng::settings().inMemoryOnly());
    eng::settings().setInt("coins", 3);
    EXPECT_EQ(eng::settings().getInt("coins", 0), 3);  // kept for this run
    // The value lives in memory, but no save may touch the file that could not be moved.
    EXPECT_FALSE(eng::settings().lastSaveOk());
    EXPECT_EQ(eng::fileUtils().readText(storePath(env)), broken);
    EXPECT_FALSE(std::filesystem::exists(storePath(env) + ".tmp"));
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndTheFileStaysReadable) {
    auto& s = eng::settings();
    s.setFloat("volume", 0.5f);
    {
        Warnings warnings;
        // JSON has no notation for infinity or NaN, so storing one would spoil the file. Each call
        // is refused with its own warning; volume keeps 0.5 and fresh is not created.
        s.setFloat("volume", std::numeric_limits<float>::infinity());
        s.setFloat("volume", -std::numeric_limits<float>::infinity());
        s.setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(warnings.lines.size(), 3u);
    }
    EXPECT_EQ(s.getFloat("volume", 0), 0.5f);
    EXPECT_FALSE(s.contains("fresh"));
    env.restartSettings();
    EXPECT_EQ(eng::settings().getFloat("volume", 0), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(storePath(env) + ".bad"));
}

TEST_F(SettingsStoreTest, AFloatBeyondTheFloatRangeIsIgnoredAndTheRestKept) {
    // A float ends near 3.4e38, so 1e39 is a valid JSON number that does not fit. Such an entry is
    // dropped with a warning at load time, two in all here, while its neighbours are kept and the
    // file is not moved aside.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(
        storePath(env), R"({"int":{"coins":9},"float":{"big":1e39,"small":-1e39,"ok":2.5}})"));
    {
        Warnings warnings;
        EXPECT_EQ(eng::settings().getFloat("big", 1.f), 1.f);
        EXPECT_EQ(warnings.lines.size(), 2u);
    }
    EXPECT_EQ(eng::settings().getFloat("small", 1.f), 1.f);
    EXPECT_EQ(eng::settings().getFloat("ok", 0), 2.5f);
    EXPECT_EQ(eng::settings().getInt("coins", 0), 9);
    eng::settings().setInt("coins", 10);
    eng::settings().flush();
    rapidjson::Document doc;
    const auto text = eng::fileUtils().readText(storePath(env));
    ASSERT_TRUE(text);
    EXPECT_FALSE(doc.Parse(text->c_str()).HasParseError()) << *text;
    EXPECT_FALSE(std::filesystem::exists(storePath(env) + ".bad"));
}

TEST_F(SettingsStoreTest, EveryKindOfValueComesBackExactlyIncludingTheExtremes) {
    const int ints[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; the literal is already
    // rounded to 16777216, and that value must come back.
    const float floats[] = {0.0f,       -0.0f,    FLT_MIN, -FLT_MIN, std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,    -FLT_MAX, 0.1f,    1e-10f,   16777217.0f,
                            3.14159265f};
    // Explicit lengths keep the bytes behind an embedded NUL: 3 + 1 + 6 = 10.
    const std::string strings[] = {"",
                                   std::string("nul\0inside", 10),
                                   "\x01\x1f control",
                                   "\"quotes\" and \\backslashes\\",
                                   "Zoë 中文 😀",
                                   "\xff\xfe not UTF-8",
                                   std::string(100000, 'x')};
    auto& s = eng::settings();
    for (bool b : {false, true}) s.setBool(std::string("b") + (b ? "1" : "0"), b);
    for (std::size_t i = 0; i < std::size(ints); ++i) s.setInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) s.setString("s" + std::to_string(i), strings[i]);
    // The key also holds a NUL, so writing and reading both pass the same length of 22.
    s.setString(std::string("key \"with\" \0 odd\n bytes", 22), "odd key");
    env.restartSettings();

    auto& r = eng::settings();
    EXPECT_FALSE(r.getBool("b0", true));
    EXPECT_TRUE(r.getBool("b1", false));
    // The default 7 is in neither number list, so a lost value cannot pass for a stored one.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(r.getInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float f = r.getFloat("f" + std::to_string(i), 7);
        EXPECT_EQ(f, floats[i]) << i;
        // -0.0 == 0.0 is true, so the sign needs its own check.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(r.getString("s" + std::to_string(i), "?"), strings[i]) << i;
    EXPECT_EQ(r.getString(std::string("key \"with\" \0 odd\n bytes", 22), ""), "odd key");
    EXPECT_FALSE(std::filesystem::exists(storePath(env) + ".bad"));
}

TEST_F(SettingsStoreTest, ChangesReachTheFileAtTheNextCommitInOneWrite) {
    auto& s = eng::settings();
    std::vector<std::string> saves;
    s.setSaveObserver([&](const std::string& text) { saves.push_back(text); });
    s.setInt("coins", 1);
    s.setBool("finished", true);
    s.setString("name", "Ann");
    s.remove("name");
    // Nothing is written before the commit.
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(fs::exists(storePath(env)));
    s.commit();
    ASSERT_EQ(saves.size(), 1u);
    // The observer has the text once commit returns, but the file is read only after flush has
    // made sure that it is written.
    s.flush();
    EXPECT_EQ(eng::fileUtils().readText(storePath(env)), saves.back());
    // All four groups are written even when empty; name was added and removed before the commit
    // and leaves no trace.
    EXPECT_EQ(saves.back(), R"({"bool":{"finished":true},"int":{"coins":1},"float":{},"string":{}})");
    // Nothing changed, nothing written; an unchanged value changes nothing.
    s.setInt("coins", 1);
    s.commit();
    s.flush();
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(s.commitCount(), 1u);
    EXPECT_FALSE(fs::exists(storePath(env) + ".tmp"));
}

TEST_F(SettingsStoreTest, ABatchIsNeverSplitAcrossTwoWrites) {
    auto& s = eng::settings();
    s.setInt("coins", 1);
    s.flush();
    const auto before = eng::fileUtils().readText(storePath(env));
    std::vector<std::string> saves;
    s.setSaveObserver([&](const std::string& text) { saves.push_back(text); });
    {
        // Batches nest: the end of the inner one must not release the changes while the outer one
        // is open.
        eng::SettingsBatch outer(s);
        s.setInt("coins", 6);
        {
            eng::SettingsBatch inner(s);
            s.setInt("level", 2);
            s.setBool("finished", true);
        }
        // A commit or a flush inside the batch waits for its end: a crash now leaves the old file.
        s.commit();
        s.flush();
        s.remove("missing");
        s.setInt("exp", 1);
        s.remove("exp");
        EXPECT_TRUE(saves.empty());
        EXPECT_EQ(eng::fileUtils().readText(storePath(env)), before);
    }
    // The commit asked for inside it happens at its end.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], R"({"bool":{"finished":true},"int":{"coins":6,"level":2},"float":{},"string":{}})");
    {
        // Setting the value already there counts as no change, so neither the batch's end nor the
        // commit saves.
        eng::SettingsBatch unchanged(s);
        s.setInt("coins", 6);
    }
    s.commit();
    EXPECT_EQ(saves.size(), 1u);  // nothing changed, nothing saved
    env.restartSettings();
    auto& r = eng::settings();
    EXPECT_EQ(r.getInt("coins", 0), 6);
    EXPECT_EQ(r.getInt("level", 0), 2);
    EXPECT_TRUE(r.getBool("finished", false));
    EXPECT_FALSE(r.contains("exp"));
}

// The main thread commits at every frame while another thread changes two values together in
// batches: every write holds both or neither, and a flush waits for a batch the other thread has
// open.
TEST_F(SettingsStoreTest, CommitsWhileAnotherThreadWritesBatchesWriteWholeBatches) {
    auto& s = eng::settings();
    // Atomic so that it counts correctly on whichever thread a save calls the observer.
    std::atomic<int> mixed{0};
    s.setSaveObserver([&](const std::string& text) {
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        const auto& ints = doc["int"];
        // An absent key counts as 0, so a save holding just one of the two values shows up as a
        // mismatch.
        const int a = ints.HasMember("a") ? ints["a"].GetInt() : 0;
        const int b = ints.HasMember("b") ? ints["b"].GetInt() : 0;
        if (a != b) ++mixed;
    });
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 1; i <= 300; ++i) {
            // One batch per round, so a and b are equal in whole states: 1 and 1, up to 300 and
            // 300. A save taken between the two calls would show, say, 5 and 4.
            eng::SettingsBatch batch(s);
            s.setInt("a", i);
            s.setInt("b", i);
        }
        done = true;
    });
    while (!done.load()) s.commit();
    other.join();
    s.flush();
    // Removed before the restart, so that no later save calls into the local counter.
    s.setSaveObserver({});
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_GE(s.commitCount(), 1u);
    env.restartSettings();
    EXPECT_EQ(eng::settings().getInt("a", 0), 300);
    EXPECT_EQ(eng::settings().getInt("b", 0), 300);
}

}  // namespace
