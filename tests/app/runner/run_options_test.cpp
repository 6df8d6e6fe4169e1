/*
 * Checks how command-line words become a RunOptions, how its paths and the default writable folder
 * are resolved, and the median that FrameStats computes. parseRunOptions fills the options it is
 * handed and returns a result that is false on success and otherwise holds the reason as text.
 * Making paths absolute is a separate step, called after parsing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/frame_stats.h"
#include "app/runner/run_options.h"
#include "build_config.h"

namespace {

TEST(RunOptions, DefaultsAreTheBuiltPackAPhoneSizedWindowAndTheHome) {
    RunOptions o;
    ASSERT_FALSE(parseRunOptions({}, o));
    EXPECT_EQ(o.assets, trove_build::kAssetDir);
    EXPECT_EQ(o.size, eng::Size(540, 960));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.game);
    EXPECT_FALSE(o.seed);
    // A URL that was not given is absent, not an empty string; an empty one on the command line is
    // refused.
    EXPECT_FALSE(o.backendUrl);
    EXPECT_FALSE(o.graphUrl);
    EXPECT_EQ(o.shots, "shots");
}

TEST(RunOptions, EveryOptionIsRead) {
    RunOptions o;
    // The switches --headless, --stats and --check take no value, so the word after each of them
    // must be read as the next option. The seed is the largest 32-bit unsigned number, 4294967295.
    ASSERT_FALSE(parseRunOptions({"--assets",
                                  "/a",
                                  "--writable",
                                  "/w",
                                  "--size",
                                  "1125x2436",
                                  "--game",
                                  "100",
                                  "--difficulty",
                                  "7",
                                  "--level",
                                  "3",
                                  "--headless",
                                  "--script",
                                  "s.txt",
                                  "--shots",
                                  "out",
                                  "--seed",
                                  "4294967295",
                                  "--backend-url",
                                  "http://127.0.0.1:9/",
                                  "--graph-url",
                                  "http://127.0.0.1:8/graph",
                                  "--frames",
                                  "300",
                                  "--stats",
                                  "--check"},
                                 o));
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.writable, "/w");
    EXPECT_EQ(o.size, eng::Size(1125, 2436));
    EXPECT_EQ(o.game, 100);
    EXPECT_EQ(o.difficulty, 7);
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.shots, "out");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.backendUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.graphUrl, "http://127.0.0.1:8/graph");
    EXPECT_EQ(o.frames, 300u);
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.check);
}

TEST(RunOptions, AGameWithoutDifficultyOrLevelStartsAtTheFirst) {
    RunOptions o;
    ASSERT_FALSE(parseRunOptions({"--game", "200"}, o));
    // Difficulties count from 0 but levels from 1, so the two defaults differ.
    EXPECT_EQ(o.difficulty, 0);
    EXPECT_EQ(o.level, 1);
}

TEST(RunOptions, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each value breaks one rule. A size needs exactly two parts, neither of them zero, so
    // 540x960x2 fails as a whole instead of being read as 540x960. In the times, 2026 is not a
    // leap year and has no 29 February, hour 24 and second 60 are out of range, 1969 lies before
    // the Unix epoch, and a leading plus sign is not accepted.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size", "540"}, "--size needs WxH"},
        {{"--size", "0x960"}, "--size needs WxH"},
        {{"--size", "540x960x2"}, "--size needs WxH"},
        {{"--size"}, "--size needs WxH"},
        {{"--seed", "-1"}, "--seed needs a number"},
        {{"--seed", "99999999999"}, "--seed needs a number"},
        {{"--game", "x"}, "--game needs a whole number"},
        {{"--level", "2"}, "need --game"},
        {{"--script"}, "--script needs a file"},
        {{"--frames", "-3"}, "--frames needs a number"},
        {{"--writable", ""}, "--writable needs a folder"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--script", ""}, "--script needs a file"},
        {{"--shots", ""}, "--shots needs a folder"},
        {{"--backend-url", "ftp://host/"}, "--backend-url needs an http:// or https:// URL"},
        {{"--backend-url", "file:///etc/passwd"}, "--backend-url needs an http:// or https:// URL"},
        {{"--backend-url", "127.0.0.1:8080"}, "--backend-url needs an http:// or https:// URL"},
        {{"--backend-url", "http://"}, "--backend-url needs an http:// or https:// URL"},
        {{"--backend-url", "http://a b/"}, "--backend-url needs an http:// or https:// URL"},
        {{"--graph-url", ""}, "--graph-url needs an http:// or https:// URL"},
        {{"--graph-url", "javascript:1"}, "--graph-url needs an http:// or https:// URL"},
        {{"--now", "2026-03-05"}, "--now needs a date and time"},
        {{"--now", "2026-02-29T10:00"}, "--now needs a date and time"},
        {{"--now", "2026-13-01T10:00"}, "--now needs a date and time"},
        {{"--now", "2026-03-05T24:00"}, "--now needs a date and time"},
        {{"--now", "1969-12-31T23:59"}, "--now needs a date and time"},
        {{"--now", "2026-03-05T10:00:60"}, "--now needs a date and time"},
        {{"--now", "+2026-03-05T10:00"}, "--now needs a date and time"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case: a game left over from an earlier one could hide that
        // --level alone is refused.
        RunOptions o;
        auto error = parseRunOptions(c.args, o);
        ASSERT_TRUE(error) << c.args.front();
        // The message is searched for, not compared whole, so a reason may say more than the text
        // listed here.
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST(RunOptions, URLsOfEitherSchemeAndAStartTimeAreRead) {
    RunOptions o;
    // The scheme matches in capitals too and the URL is kept as typed; an IPv6 host in brackets is
    // accepted. A space may stand in place of the T, and 29 February is valid because 2024 is a
    // leap year.
    ASSERT_FALSE(parseRunOptions({"--backend-url", "HTTPS://example.org/api", "--graph-url",
                                  "http://[::1]:8/", "--now", "2024-02-29 23:59:58"},
                                 o));
    EXPECT_EQ(o.backendUrl, "HTTPS://example.org/api");
    EXPECT_EQ(o.graphUrl, "http://[::1]:8/");
    ASSERT_TRUE(o.now);
    EXPECT_EQ(o.now->year, 2024);
    EXPECT_EQ(o.now->month, 2);
    EXPECT_EQ(o.now->day, 29);
    EXPECT_EQ(o.now->hour, 23);
    EXPECT_EQ(o.now->minute, 59);
    EXPECT_EQ(o.now->second, 58);
    ASSERT_FALSE(parseRunOptions({"--now", "2026-03-05T07:08"}, o));
    // The same options held 58 seconds from the parse before, so 0 shows that a time without
    // seconds sets them to zero and does not keep the old value.
    EXPECT_EQ(o.now->second, 0);
}

TEST(RunOptions, PathsAreMadeAbsoluteAgainstTheWorkingFolder) {
    RunOptions o;
    ASSERT_FALSE(parseRunOptions(
        {"--assets", "pack", "--writable", "./p/", "--script", "s.txt", "--shots", "/abs/out"}, o));
    const std::string cwd = std::filesystem::current_path().string();
    makeRunPathsAbsolute(o);
    EXPECT_EQ(o.assets, cwd + "/pack");
    // The leading "./" is dropped while the closing slash stays.
    EXPECT_EQ(o.writable, cwd + "/p/");
    EXPECT_EQ(o.script, cwd + "/s.txt");
    EXPECT_EQ(o.shots, "/abs/out");
    // Empty paths must stay empty; joined to the working folder they would turn into that folder
    // and no longer mean "not given".
    RunOptions none;
    makeRunPathsAbsolute(none);
    EXPECT_EQ(none.writable, "");  // still the per-user folder
    EXPECT_EQ(none.script, "");
}

TEST(RunOptions, TheWritableFolderFollowsTheUsersDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/me", 1);
    EXPECT_EQ(defaultWritableDir(), "/data/me/quibbletrove/");
    unsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME the folder is built from HOME, so this half is skipped where HOME is
    // missing or empty.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(defaultWritableDir(), std::string(home) + "/.local/share/quibbletrove/");
    }
    // The environment belongs to the whole test process, so the old value is put back; if there
    // was none, the variable is already unset. The checks above are EXPECTs, which do not return
    // early, so a failed one still reaches this line.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(FrameStats, MedianOfOddAndEvenCounts) {
    FrameStats none;
    // No samples give 0 instead of reading an empty list.
    EXPECT_EQ(none.median(), 0);
    FrameStats odd;
    for (double v : {5.0, 1.0, 9.0}) odd.add(v);
    EXPECT_EQ(odd.median(), 5.0);
    FrameStats even;
    for (double v : {4.0, 1.0, 3.0, 100.0}) even.add(v);
    // Sorted, the values are 1, 3, 4 and 100, and the median is the mean of the middle two, (3 +
    // 4) / 2 = 3.5. The plain average would be 27.
    EXPECT_EQ(even.median(), 3.5);
}

}  // namespace
