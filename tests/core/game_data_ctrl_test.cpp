/*
 * Covers the controller's static access to stored settings, its list splitter, and the mode table
 * it builds from the data tables. All but the splitter test run in an environment of their own,
 * where useTables and useNoTables swap the tables and restartApp() starts over from what was
 * stored. After a restart the tests ask getInstance() for the controller again. Two kinds of table
 * appear, the sample pack of thirteen games and small partial ones, and they answer an unknown
 * game differently.
 */
#include "core/game_data_ctrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/settings_keys.h"
#include "engine/platform/device_language.h"
#include "engine/platform/settings_store.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
using tables::SourceRecord;
using testsupport::TableRecords;

// A mode table of three games in the fixed key order 1, 2, 3 (positions 1 to 3).
TableRecords threeGames(const std::string& unlock2, const std::string& unlock3, int startsUnlocked3 = 0) {
    // The lists in a mode row run side by side with one item per difficulty: game 100 has 30, 40
    // and 50 levels, 120 in all. The extra rows use the same keys and hold the start flag and the
    // unlock list, whose second number is the player level needed.
    return {{LOCALSTC_ModeInfo::kTable,
             {{1, 100, 301, 3, "220|221|222", "30|40|50", "0|0|0", 0, 0},
              {2, 200, 302, 2, "221|222", "5|5", "0|0", 0, 0},
              {3, 300, 303, 2, "221|222", "5|5", "0|100", 0, 0}}},
            {LOCALSTC_ModeExtraData::kTable,
             {{1, 1, "0|1", 0}, {2, 0, unlock2, 0}, {3, startsUnlocked3, unlock3, 1}}}};
}

using SettingsFacade = testsupport::CoreTest;

// The prefix goes once, and only from the front and in capitals: "XJ_XJ_twice" becomes "XJ_twice",
// while "XJ" without the underscore stays whole.
TEST_F(SettingsFacade, KeysWithTheUpperCasePrefixAreStoredWithoutIt) {
    const struct {
        const char* code;
        const char* stored;
    } cases[] = {
        {"XJ_user_coin", "user_coin"},
        {"XJ_", ""},
        {"XJ", "XJ"},
        {"xj_user_coin", "xj_user_coin"},
        {"MODE_DashMaze_FULL", "MODE_DashMaze_FULL"},
        {"XJ_XJ_twice", "XJ_twice"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Ctrl::localfunc_gdcStoredKey(c.code), c.stored);
        // Stores another number for each case, 1 to 6, so a value left by an earlier case cannot
        // pass for this one.
        Ctrl::localfunc_gdcSetIntForKey(c.code, ++n);
        EXPECT_EQ(eng::settings().getInt(c.stored, 0), n);
    }
    // Both forms name one value.
    Ctrl::localfunc_gdcSetIntForKey("user_coin", 77);
    // 77 instead of the fallback 200 shows that the read with the prefix finds what was written
    // without it.
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey("XJ_user_coin", 200), 77);
    Ctrl::localfunc_gdcSetStringForKey("XJ_KEY_RATE", "7");
    EXPECT_EQ(eng::settings().getString("KEY_RATE", ""), "7");
    Ctrl::localfunc_gdcSetBoolForKey(keys::modeFinish(300, 2), true);
    EXPECT_TRUE(eng::settings().getBool("mode_finish_300_2", false));
    // Deleting takes the prefix off as well, or the value under KEY_RATE would survive and be read
    // below.
    Ctrl::localfunc_gdcDeleteValueForKey("XJ_KEY_RATE");
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey("XJ_KEY_RATE", "none"), "none");
}

// Each separator cuts, and an empty piece counts as 0, so "100|200|" gives three numbers. Only the
// empty text and "null" give none. A piece is read up to its first character that is no digit,
// after spaces and a sign: "12ab" is 12 and "x" is 0. Numbers too large for an int stop at its
// limits.
TEST(SplitInts, CutsAtEverySeparatorAndConvertsLeadingDigits) {
    const struct {
        std::string text;
        std::string sep;
        std::vector<int> want;
    } cases[] = {
        {"", "|", {}},
        {"null", "|", {}},
        {"3", "|", {3}},
        {"5|", "|", {5, 0}},
        {"|5", "|", {0, 5}},
        {"100|200|", "|", {100, 200, 0}},
        {"-7|+8|x|12ab| 4", "|", {-7, 8, 0, 12, 4}},
        {"300,200,4,0", ",", {300, 200, 4, 0}},
        {"1||2", "|", {1, 0, 2}},
        {"99999999999|-99999999999", "|", {2147483647, -2147483647 - 1}},
        {"1ab2ab3", "ab", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 42 must be gone afterwards: the list is replaced, not added to, even when the text
        // yields no numbers.
        std::vector<int> out = {42};
        Ctrl::localfunc_gdcSplitInts(c.text, out, c.sep);
        EXPECT_EQ(out, c.want);
    }
}

using ModeTable = testsupport::CoreTest;

TEST_F(ModeTable, TheSamplePackListsThirteenGamesInTableOrder) {
    Ctrl* ctrl = Ctrl::getInstance();
    const auto& modes = ctrl->localfunc_gdcGetModeTable();
    ASSERT_EQ(modes.size(), 13u);
    std::set<int> unlocked;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Positions count from 1 while the vector counts from 0, so index 0 holds position 1 and
        // game 100.
        EXPECT_EQ(modes[i].position, static_cast<int>(i) + 1);
        EXPECT_EQ(modes[i].gameId, 100 * static_cast<int>(i + 1));
        EXPECT_GE(modes[i].difficultyCount(), 2);
        EXPECT_EQ(modes[i].difficultyNames.size(), modes[i].levelsPerDifficulty.size());
        EXPECT_EQ(modes[i].difficultyCosts.size(), modes[i].levelsPerDifficulty.size());
        // The second text of a name lies 411 ids further on: name 221 goes with 632.
        for (std::size_t d = 0; d < modes[i].difficultyNames.size(); ++d)
            EXPECT_EQ(modes[i].difficultySecondTexts[d], modes[i].difficultyNames[d] + 411);
        std::vector<int> unlock;
        Ctrl::localfunc_gdcSplitInts(modes[i].unlockList, unlock, "|");
        EXPECT_EQ(unlock.size(), 2u);
        if (ctrl->localfunc_gdcIsModeUnlock(modes[i].gameId)) unlocked.insert(modes[i].gameId);
        // Nothing has been played yet, so the locks must match the start flags exactly.
        EXPECT_EQ(modes[i].startsUnlocked != 0, ctrl->localfunc_gdcIsModeUnlock(modes[i].gameId));
    }
    EXPECT_GE(unlocked.size(), 3u);
    const auto* connect = ctrl->localfunc_gdcGetModeInfoByGameId(100);
    EXPECT_EQ(connect->difficultyCount(), 13);
    EXPECT_EQ(connect->totalLevels, 65);
    EXPECT_EQ(connect->record->classicDifficultyCount(), 7);
    // A complete table answers an unknown game with its first entry.
    EXPECT_EQ(ctrl->localfunc_gdcGetModeInfoByGameId(12345), &modes.front());
    EXPECT_EQ(ctrl->localfunc_gdcGetTableIdWithGameid(12345), 1);
    // The unknown game uses the first entry here, whose lowest difficulty has 5 levels, so level 5
    // of difficulty 1 is 5 + 5 = 10.
    EXPECT_EQ(ctrl->localfunc_gdcGetLevelId(12345, 1, 5), 10);
}

// The 411 is added only where the sum fits an int. 2147483236 + 411 is exactly 2147483647 and
// passes; one more would overflow and gives 0 instead. A very low negative id has room and is
// moved as usual.
TEST_F(ModeTable, SecondTextsOfNameIdsNearTheIntLimitAreEmpty) {
    env.useTables(
        {{LOCALSTC_ModeInfo::kTable,
          {{1, 100, 301, 4, "2147483647|2147483236|2147483237|-2147483648", "1|1|1|1", "0|0|0|0", 0, 0}}},
         {LOCALSTC_ModeExtraData::kTable, {{1, 1, "0|1", 0}}}});
    const auto* mode = Ctrl::getInstance()->localfunc_gdcGetModeInfoByGameId(100);
    EXPECT_EQ(mode->difficultySecondTexts, (std::vector<int>{0, 2147483647, 0, -2147483648 + 411}));
}

// A level id is the level plus the levels of the lower difficulties: for game 100, difficulty 2,
// level 5 that is 30 + 40 + 5 = 75. Negative difficulties count as 0. Difficulty 200 stands apart
// and adds 10000, but 250 is simply past the end and gives 120 + 5 = 125.
TEST_F(ModeTable, LevelIdsCountTheLevelsOfLowerDifficulties) {
    env.useTables(threeGames("0|2", "0|2"));
    Ctrl* ctrl = Ctrl::getInstance();
    const struct {
        int game, difficulty, level, want;
    } cases[] = {
        {100, 200, 7, 10007}, {100, 0, 7, 7},   {100, -3, 7, 7},  {100, 1, 1, 31},
        {100, 2, 5, 75},      {200, 1, 5, 10},  {100, 3, 5, 125},  // past the last difficulty: 0 levels each
        {100, 250, 5, 125},   {12345, 2, 5, 5},  // unknown game of a partial table: no levels
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << "/" << c.difficulty << "/" << c.level);
        EXPECT_EQ(ctrl->localfunc_gdcGetLevelId(c.game, c.difficulty, c.level), c.want);
    }
    // Finished means that the progress reaches the number of levels, so 29 of 30 is not enough.
    // Difficulty 7 does not exist and has 0 levels, which 0 already reaches.
    EXPECT_FALSE(ctrl->localfunc_gdcIsDifficultyFinish(100, 0, 29));
    EXPECT_TRUE(ctrl->localfunc_gdcIsDifficultyFinish(100, 0, 30));
    EXPECT_TRUE(ctrl->localfunc_gdcIsDifficultyFinish(100, 7, 0));
    // In this partial table an unknown game gets an empty entry with id 0 instead of the first
    // game, yet its table id still falls back to 1.
    EXPECT_EQ(ctrl->localfunc_gdcGetModeInfoByGameId(12345)->gameId, 0);
    EXPECT_EQ(ctrl->localfunc_gdcGetTableIdWithGameid(300), 3);
    EXPECT_EQ(ctrl->localfunc_gdcGetTableIdWithGameid(12345), 1);
    EXPECT_EQ(ctrl->localfunc_gdcGetModeInfoByGameId(300)->totalLevels, 10);
}

// The start flags count on the first start only. Game 300 is locked by hand and has to stay locked
// after the restart, although its flag is still 1.
TEST_F(ModeTable, FirstStartUnlocksAreAppliedOnce) {
    env.useTables(threeGames("0|2", "0|2", 1));
    Ctrl* ctrl = Ctrl::getInstance();
    EXPECT_TRUE(ctrl->localfunc_gdcIsModeUnlock(100));
    EXPECT_FALSE(ctrl->localfunc_gdcIsModeUnlock(200));
    EXPECT_TRUE(ctrl->localfunc_gdcIsModeUnlock(300));
    // The fallback is true, so a false can only come from a stored value.
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kFirstCheckLock, true));
    ctrl->localfunc_gdcUnlockMode(300, false);
    env.restartApp();
    ctrl = Ctrl::getInstance();
    EXPECT_TRUE(ctrl->localfunc_gdcIsModeUnlock(100));
    EXPECT_FALSE(ctrl->localfunc_gdcIsModeUnlock(300));
}

// Level 3 is enough for both locked games, but each call opens one and returns its id, then 0 when
// none is left. Table order decides: 200 goes first although 300 asks for a lower level.
TEST_F(ModeTable, UnlockByPlayerLevelOpensOneGamePerCallInTableOrder) {
    env.useTables(threeGames("0|3", "50|2"));
    Ctrl::localfunc_gdcSetIntForKey(keys::kUserLevel, 3);
    Ctrl* ctrl = Ctrl::getInstance();
    EXPECT_EQ(ctrl->localfunc_gdcCheckHasGameUnlcok(), 200);
    EXPECT_TRUE(ctrl->localfunc_gdcIsModeUnlock(200));
    EXPECT_FALSE(ctrl->localfunc_gdcIsModeUnlock(300));
    EXPECT_EQ(ctrl->localfunc_gdcCheckHasGameUnlcok(), 300);
    EXPECT_EQ(ctrl->localfunc_gdcCheckHasGameUnlcok(), 0);
}

// The list of game 200 has one number and therefore no level, and game 300 asks for 4 where the
// player has 3. Neither may open.
TEST_F(ModeTable, UnlockByLevelSkipsGamesAboveThePlayerLevelOrWithoutALevel) {
    env.useTables(threeGames("50", "0|4"));
    Ctrl::localfunc_gdcSetIntForKey(keys::kUserLevel, 3);
    EXPECT_EQ(Ctrl::getInstance()->localfunc_gdcCheckHasGameUnlcok(), 0);
    EXPECT_FALSE(Ctrl::getInstance()->localfunc_gdcIsModeUnlock(200));
}

// Progress, locks and the recent game are written at once and survive the restart. The current
// game is held in memory only and is 0 again afterwards.
TEST_F(ModeTable, ProgressGoesStraightToTheStore) {
    Ctrl* ctrl = Ctrl::getInstance();
    ctrl->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(900, 0, 4);
    ctrl->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(900, 2, 3);
    ctrl->localfunc_gdcSetLevelFinishByGameIdAndLevelId(900, 1, true);
    ctrl->localfunc_gdcSetDifficultyUnlock(900, 2, true);
    ctrl->localfunc_gdcSetGamePlayed(900, true);
    ctrl->localfunc_gdcSetCurrentLevelData(900, 2, 3);
    EXPECT_EQ(eng::settings().getInt("mode_900_2", 0), 3);
    // Sums the progress over the three difficulties of game 900: 4 + 0 + 3.
    EXPECT_EQ(ctrl->localfunc_gdcGetTotalPassLevelByGameId(900), 7);
    EXPECT_EQ(ctrl->getCurrentGameId(), 900);
    EXPECT_EQ(ctrl->getCurrentLevel(), 3);
    env.restartApp();
    ctrl = Ctrl::getInstance();
    EXPECT_EQ(ctrl->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(900, 0), 4);
    EXPECT_TRUE(ctrl->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(900, 1));
    EXPECT_FALSE(ctrl->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(900, 0));
    EXPECT_TRUE(ctrl->localfunc_gdcIsDifficultyUnlock(900, 2));
    EXPECT_TRUE(ctrl->localfunc_gdcIsGamePlayed(900));
    EXPECT_EQ(ctrl->localfunc_gdcGetRecentPlayGameId(), 900);
    EXPECT_EQ(ctrl->localfunc_gdcGetRecentPlayDifficulty(), 2);
    EXPECT_EQ(ctrl->getCurrentGameId(), 0);
}

// Without tables a lookup still returns an entry, with game id 0 and no difficulties, so callers
// can read it without a null check. With no levels to add, level 2 keeps the id 2, and 0 of 0
// levels counts as finished.
TEST_F(ModeTable, EmptyTablesGiveTheFallbacks) {
    env.useNoTables();
    Ctrl* ctrl = Ctrl::getInstance();
    EXPECT_TRUE(ctrl->localfunc_gdcGetModeTable().empty());
    const auto* m = ctrl->localfunc_gdcGetModeInfoByGameId(100);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameId, 0);
    EXPECT_EQ(m->difficultyCount(), 0);
    EXPECT_EQ(ctrl->localfunc_gdcGetTableIdWithGameid(100), 1);
    EXPECT_EQ(ctrl->localfunc_gdcGetLevelId(100, 3, 2), 2);
    EXPECT_TRUE(ctrl->localfunc_gdcIsDifficultyFinish(100, 0, 0));
    EXPECT_EQ(ctrl->localfunc_gdcGetTotalPassLevelByGameId(100), 0);
    EXPECT_EQ(ctrl->localfunc_gdcCheckHasGameUnlcok(), 0);
}

TEST_F(ModeTable, LanguageFollowsTheDevice) {
    for (const auto& [lang, type] : std::vector<std::pair<eng::Language, int>>{
             {eng::Language::Chinese, 0}, {eng::Language::English, 1}, {eng::Language::Other, 1}}) {
        eng::setDeviceLanguage(lang);
        // The language is taken up at the start, so a change on the device shows only after a
        // restart.
        env.restartApp();
        EXPECT_EQ(Ctrl::getInstance()->getLanguageType(), type);
        // The fallback of -1 would show if the choice had not been stored.
        EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kLanguage, -1), type);
    }
}

}  // namespace
