/*
 * Checks the backup text that localfunc_gdcGetGameData() writes as JSON and
 * localfunc_gdcParseGameData() reads back into the game and its store. The tests pin the exact
 * text of a new install, carry a changed state over to another install, and feed in partial, wrong
 * or hostile texts. The usual proof is to write the text again and compare it with an earlier one,
 * so a change in any written member shows. The last test writes on a second thread while the main
 * thread changes the values.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

class Backup : public testsupport::CoreTest {
  protected:
    // The hooks are global and one test replaces appVersion, so they are put back for the tests
    // that follow.
    void TearDown() override { GameDataHooks::reset(); }

    // Which games are drawn is not fixed, so the expected members come from the controller's own
    // list. Names count from 1 and the difficulty is the constant 200.
    static std::string challengeMembers(const Ctrl* c) {
        std::string out;
        int k = 0;
        for (const auto& e : c->getChallengeEntries())
            out += ",\n\"DailyChallenge_" + std::to_string(++k) +
                   "\":[{\"gameid\":" + std::to_string(e.gameId) +
                   ",\"difficulty\":200,\"level\":" + std::to_string(e.level) +
                   ",\"state\":" + std::to_string(e.state) + "}]";
        return out;
    }
};

TEST_F(Backup, AFreshInstallWritesTheDefaults) {
    Ctrl* c = Ctrl::getInstance();
    std::string want =
        "{\n\"version\":\"7\",\n\"sync_cloud\":0,\n\"level\":1,\n\"exp\":0,\n\"coin\":200,\n\"hintTime\":0,\n"
        "\"dailyTime_year\":0,\n\"dailyTime_month\":0,\n\"dailyTime_day\":0,\n\"dailyTime_count\":1,\n"
        "\"fourthTime\":0";
    // Builds the thirteen games of the sample tables. Game 900, for example, is locked and has
    // three difficulties, so its object ends with difficulty_pass_2.
    for (int g = 100; g <= 1300; g += 100) {
        const int lock = (g == 100 || g == 600 || g == 700) ? 1 : 0;
        const int n = g == 100 ? 13 : (g == 900 || g == 1300) ? 3 : 2;
        want += ",\n\"game_" + std::to_string(g) + "\":[{\"gameid\":" + std::to_string(g) +
                ",\"lock\":" + std::to_string(lock) + ",\"hasplay\":0";
        for (int d = 0; d < n; ++d)
            want +=
                ",\"difficulty_" + std::to_string(d) + "\":0,\"difficulty_pass_" + std::to_string(d) + "\":0";
        want += "}]";
    }
    // Needed because challengeMembers() reads the controller's list: with an empty list both texts
    // would agree and the comparison would hide it.
    ASSERT_EQ(c->getChallengeEntries().size(), 3u);
    want += challengeMembers(c) + "}";
    EXPECT_EQ(c->localfunc_gdcGetGameData(), want);
}

// With no difficulties the game object closes right after hasplay, and with no challenges the text
// closes right after the games. Neither may leave a comma behind.
TEST_F(Backup, AGameWithoutDifficultiesAndNoChallengesEndTheTextEarly) {
    env.useTables({{LOCALSTC_ModeInfo::kTable, {{1, 100, 301, 0, "", "", "", 0, 0}}},
                   {LOCALSTC_ModeExtraData::kTable, {{1, 0, "0|2", 0}}}});
    const std::string text = Ctrl::getInstance()->localfunc_gdcGetGameData();
    const std::string tail = "\"fourthTime\":0,\n\"game_100\":[{\"gameid\":100,\"lock\":0,\"hasplay\":0}]}";
    // Without this a shorter text would make the subtraction below wrap around, as the sizes are
    // unsigned.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Moves the values away from their defaults, so that a member lost in writing or reading shows up
// as a difference.
TEST_F(Backup, WritingAndReadingBackRestoresEveryValue) {
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetCloudSynced(1);
    c->localfunc_gdcSetCurLevel(7);
    c->localfunc_gdcSetExp(3);  // level 8 needs 4
    c->localfunc_gdcSetCoin(4321);
    c->localfunc_gdcSetHintInSaleTime(true);
    c->localfunc_gdcSetDailyRewardYear(2026);
    c->localfunc_gdcSetDailyRewardMonth(3);
    c->localfunc_gdcSetDailyRewardDay(9);
    c->localfunc_gdcSetDailyRewardNowCount(12);
    c->localfunc_gdcSetTreasureTime(1773000000);
    c->localfunc_gdcUnlockMode(1200, true);
    c->localfunc_gdcSetGamePlayed(900, true);
    c->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(900, 2, 4);
    c->localfunc_gdcSetLevelFinishByGameIdAndLevelId(100, 8, true);
    // Finishes only the second challenge, so entries restored in the wrong order would not match.
    c->localfunc_gdcFinishChallenge(c->getChallengeEntries()[1].gameId);
    const std::string text = c->localfunc_gdcGetGameData();

    // Another install, with other challenges drawn.
    testsupport::CoreEnv other(env.clock().nowSeconds() + 5 * 86400);
    // Fetched again because the environment has changed; c is not used from here on.
    Ctrl* d = Ctrl::getInstance();
    // The two installs have to differ before the restore, or the equality after it would prove
    // nothing.
    ASSERT_NE(d->localfunc_gdcGetGameData(), text);
    d->localfunc_gdcParseGameData(text);
    EXPECT_EQ(d->localfunc_gdcGetGameData(), text);
    EXPECT_EQ(d->getRewardCount(), 12);
    EXPECT_EQ(d->getPlayerLevel(), 7);
    // The restored challenges are stored as well.
    other.restartApp();
    EXPECT_EQ(Ctrl::getInstance()->localfunc_gdcGetGameData(), text);
}

TEST_F(Backup, APartialTextChangesOnlyWhatItHolds) {
    Ctrl* c = Ctrl::getInstance();
    const std::string before = c->localfunc_gdcGetGameData();
    c->localfunc_gdcParseGameData("{\"dailyTime_year\":2026}");
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyYear, 0), 2026);
    std::string want = before;
    // The 18 is the length of "dailyTime_year":0 with its quotes. Only that member is swapped, and
    // the rest of the old text must come back unchanged.
    want.replace(want.find("\"dailyTime_year\":0"), 18, "\"dailyTime_year\":2026");
    EXPECT_EQ(c->localfunc_gdcGetGameData(), want);
}

// The texts go from ones that are no JSON object, through members of a wrong type, to numbers out
// of range. Indexes count as ranges too: game 100 has difficulties 0 to 12, so difficulty_13 is
// one too far, and so is a fourth challenge.
TEST_F(Backup, MembersOfTheWrongTypeOrRangeAreSkipped) {
    const char* texts[] = {
        "",
        "not json",
        "[]",
        "null",
        "{\"coin\":\"5\"}",
        "{\"coin\":100000}",
        "{\"coin\":-1}",
        "{\"coin\":5.5}",
        "{\"level\":0}",
        "{\"level\":100}",
        "{\"exp\":-1}",
        "{\"dailyTime_count\":0}",
        "{\"sync_cloud\":true}",
        "{\"game_100\":{\"lock\":0}}",
        "{\"game_100\":[1,\"x\",null]}",
        "{\"game_100\":[{\"lock\":\"0\",\"difficulty_0\":6,\"difficulty_1\":-1,\"difficulty_pass_0\":[]}]}",
        "{\"game_100\":[{\"difficulty_13\":1}]}",
        "{\"DailyChallenge_1\":{\"state\":1}}",
        "{\"DailyChallenge_1\":[{\"state\":\"1\"}],\"DailyChallenge_4\":[{\"gameid\":500}]}",
        // Values the game never writes: each has its range, as the coins and levels have.
        "{\"sync_cloud\":2}",
        "{\"exp\":2147483647}",
        "{\"hintTime\":2147483647}",
        "{\"hintTime\":-1}",
        "{\"dailyTime_year\":9999}",
        "{\"dailyTime_year\":-1}",
        "{\"dailyTime_month\":13}",
        "{\"dailyTime_day\":40}",
        "{\"dailyTime_day\":-3}",
        "{\"fourthTime\":2147483647}",
        "{\"fourthTime\":-1}",
        "{\"game_100\":[{\"lock\":2,\"hasplay\":-1,\"difficulty_pass_0\":7}]}",
        "{\"DailyChallenge_1\":[{\"gameid\":1400,\"difficulty\":3,\"level\":11,\"state\":2}]}",
        "{\"DailyChallenge_2\":[{\"gameid\":0,\"level\":0,\"state\":-1}]}",
    };
    Ctrl* c = Ctrl::getInstance();
    const std::string before = c->localfunc_gdcGetGameData();
    // All texts go into one controller and "before" is taken once, so a value that slips through
    // makes the later texts fail as well. The first failure is the one to look at.
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        c->localfunc_gdcParseGameData(t);
        EXPECT_EQ(c->localfunc_gdcGetGameData(), before);
    }
}

// The counterpart to the skipped values: the outermost ones that still count. Experience stops one
// short of what level 2 needs, and the hint time may end 7200 seconds from now. With now at 1000
// that is 8200, and 7200 seconds remain.
TEST_F(Backup, TheEdgesOfEachRangeAreRestored) {
    Ctrl* c = Ctrl::getInstance();
    const std::int64_t now = env.clock().nowSeconds();
    const int need = ExcelData::getInstance()->find<LOCALSTC_Exp>(2)->expNeeded();
    // With a need of 1 the test would restore 0, which a new install has anyway.
    ASSERT_GT(need, 1);
    c->localfunc_gdcParseGameData(
        "{\"exp\":" + std::to_string(need - 1) + ",\"hintTime\":" + std::to_string(now + 7200) +
        ",\"dailyTime_year\":" + std::to_string(env.clock().localNow().year - 1) +
        ",\"dailyTime_month\":12,\"dailyTime_day\":31,\"fourthTime\":" + std::to_string(now) +
        ",\"sync_cloud\":1}");
    EXPECT_EQ(c->localfunc_gdcGetExp(), need - 1);
    EXPECT_EQ(c->localfunc_gdcIsHintInSale(), 7200);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyYear, 0), env.clock().localNow().year - 1);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyMonth, 0), 12);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyDay, 0), 31);
    EXPECT_EQ(c->localfunc_gdcGetTreasureTime(), now);
    EXPECT_TRUE(c->localfunc_gdcIsCloudSynced());
}

// A backup comes from the server: one nested deep enough to exhaust a recursive parser's stack
// changes nothing either.
TEST_F(Backup, ADeeplyNestedBackupChangesNothing) {
    // The second text starts with a well-formed coin member. As the text fails to parse as a
    // whole, those 5 coins must not be applied either.
    const std::string texts[] = {std::string(300000, '['),
                                 "{\"coin\":5,\"game_100\":" + std::string(300000, '['),
                                 "{\"game_100\":[" + std::string(300000, '{')};
    Ctrl* c = Ctrl::getInstance();
    const std::string before = c->localfunc_gdcGetGameData();
    for (const std::string& t : texts) {
        c->localfunc_gdcParseGameData(t);
        EXPECT_EQ(c->localfunc_gdcGetGameData(), before);
    }
}

// The version holds quotes, a coin member and a line break. Written raw it would end its string
// early and bring in a second coin value; escaped, it reads back unchanged and the coins stay at
// 200.
TEST_F(Backup, TheVersionIsWrittenAsAJsonString) {
    GameDataHooks::current().appVersion = [] { return std::string("7\",\"coin\":99999,\"x\":\"\n"); };
    const std::string text = Ctrl::getInstance()->localfunc_gdcGetGameData();
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_EQ(std::string(doc["version"].GetString()), "7\",\"coin\":99999,\"x\":\"\n");
    EXPECT_EQ(doc["coin"].GetInt(), 200);
}

// Coins start at 200 and only rise here, so any text the second thread gets must parse and show at
// least 200.
TEST_F(Backup, TheWriterReadsAConsistentStateWhileTheMainThreadChangesIt) {
    Ctrl* c = Ctrl::getInstance();
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread pusher([&] {
        while (!done.load()) {
            rapidjson::Document doc;
            const std::string text = c->localfunc_gdcGetGameData();
            doc.Parse(text.c_str());
            // The parse check comes first, because a failed document has no members to ask for.
            // Failures are counted here and judged after the join.
            if (doc.HasParseError() || !doc["coin"].IsInt() || doc["coin"].GetInt() < 200) ++bad;
        }
    });
    for (int i = 0; i < 100; ++i) {
        c->localfunc_gdcAddCoin(1);
        c->localfunc_gdcAddExp(1);
        // Runs through 0 to 4 again and again, so the level falls as well as rises while the text
        // is written.
        c->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(100, 0, i % 5);
    }
    done = true;
    pusher.join();
    EXPECT_EQ(bad.load(), 0);
    // 200 coins at the start and 100 single additions: none may get lost.
    EXPECT_EQ(c->localfunc_gdcGetCoin(), 300);
}

}  // namespace
