/*
 * Pins the calendar-driven rules of the game data controller: the daily reward, the treasure
 * chest, the date rollover and the challenge set. A test puts the clock and the stored settings in
 * place, then fetches the controller singleton and compares its getters with what the settings
 * hold. Order matters where state is stored beforehand, because the rollover and the drawing of
 * challenges have already happened once the controller has been fetched and read. The fixture
 * fixes the local time zone, so midnight and the clock changes fall at known instants on every
 * machine.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <set>
#include <string>

#include "core/game_data_ctrl.h"
#include "core/settings_keys.h"
#include "engine/platform/clock.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

// Central European time with its DST rule, written out so no time-zone database is needed.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// TZ belongs to the whole process, so instances that overlap must end in reverse order of
// creation, or the wrong value is put back.
class LocalZone {
  public:
    explicit LocalZone(const char* tz) {
        // Copied into a string at once, since the pointer from getenv may no longer be valid after
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // A TZ that was absent is removed again rather than set to an empty string, which the C
    // library treats as a different setting. The tzset call makes the library take up the change.
    ~LocalZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    // Holds no value when TZ was absent, which keeps that case apart from a TZ that was present
    // but empty.
    std::optional<std::string> old_;
};

class Daily : public testsupport::CoreTest {
  protected:
    // Turns a local wall-clock time into epoch seconds under the zone in force, so it depends on
    // the zone member below. Months count from 1.
    std::int64_t at(int y, int mo, int d, int h, int mi = 0) {
        eng::LocalTime t;
        t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi;
        return eng::clock().fromLocal(t);
    }
    // Built with the fixture, so Berlin time already applies when a test body makes its first
    // conversion.
    LocalZone zone{kBerlin};
};

TEST_F(Daily, TheRewardWaitsForLevelTwoAndComesOncePerCalendarDay) {
    // One hour before midnight, so the two-hour step further down lands on the next date although
    // far less than 24 hours pass.
    env.clock().set(at(2026, 3, 10, 23, 0));
    Ctrl* c = Ctrl::getInstance();
    EXPECT_FALSE(c->localfunc_gdcCanGetDailyReward());
    c->localfunc_gdcSetCurLevel(2);
    EXPECT_TRUE(c->localfunc_gdcCanGetDailyReward());
    // Asking does not use up the reward; this call records the claim. Afterwards the count reads 2
    // in memory and in the settings, and the stored month is 3 for March.
    c->localfunc_gdcSaveDailyRewardTime();
    EXPECT_FALSE(c->localfunc_gdcCanGetDailyReward());
    EXPECT_EQ(c->getRewardCount(), 2);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyCount, 0), 2);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyMonth, 0), 3);
    env.clock().advance(2 * 3600);  // 01:00 the next day
    EXPECT_TRUE(c->localfunc_gdcCanGetDailyReward());
}

TEST_F(Daily, TheYearDecidesBeforeTheMonth) {
    env.clock().set(at(2026, 1, 1, 9));
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetCurLevel(5);
    // Against 1 January 2026, the stored month 12 and day 31 are both larger than today's. A check
    // that looked at either before the year would refuse a reward that is due.
    c->localfunc_gdcSetDailyRewardYear(2025);
    c->localfunc_gdcSetDailyRewardMonth(12);
    c->localfunc_gdcSetDailyRewardDay(31);
    EXPECT_TRUE(c->localfunc_gdcCanGetDailyReward());
    c->localfunc_gdcSetDailyRewardYear(2026);
    c->localfunc_gdcSetDailyRewardMonth(1);
    c->localfunc_gdcSetDailyRewardDay(1);
    EXPECT_FALSE(c->localfunc_gdcCanGetDailyReward());
}

TEST_F(Daily, TheTreasureChestOpensEveryFourHours) {
    const std::int64_t now = env.clock().nowSeconds();
    Ctrl* c = Ctrl::getInstance();
    // The wait is 14400 seconds from the last opening: 100 seconds ago leaves 14300, and exactly
    // 14400 is already ready. An opening one hour in the future is not capped, so it gives 14400 +
    // 3600 = 18000.
    const struct {
        std::int64_t openedAgo;  // -1: never
        bool ready;
        int next;
    } cases[] = {
        {-1, true, 0}, {100, false, 14300}, {14399, false, 1}, {14400, true, 0}, {-3600, false, 18000}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.openedAgo);
        // A stored 0 stands for a chest that was never opened. The time is narrowed because
        // settings hold ints.
        c->localfunc_gdcSetTreasureTime(k.openedAgo == -1 ? 0 : static_cast<int>(now - k.openedAgo));
        EXPECT_EQ(c->localfunc_gdcCanGetTreasure(), k.ready);
        EXPECT_EQ(c->localfunc_gdcGetNextTreasureTime(), k.next);
    }
}

TEST_F(Daily, TheRolloverComparesCalendarDates) {
    // Elapsed time would mislead here: ten minutes across midnight make a new day, while 00:10 to
    // 23:50 on 25 October lasts 24 hours 40 minutes and does not. Dates are compared for being
    // different, not later, so a clock set back also starts a new day.
    const struct {
        const char* what;
        std::int64_t last, now;
        bool newDay;
    } cases[] = {
        {"same day", at(2026, 3, 10, 0, 5), at(2026, 3, 10, 23, 55), false},
        {"next day, 10 minutes later", at(2026, 3, 10, 23, 55), at(2026, 3, 11, 0, 5), true},
        {"clock went back a day", at(2026, 3, 11, 12), at(2026, 3, 10, 12), true},
        {"after the 23-hour day", at(2026, 3, 29, 0, 30), at(2026, 3, 30, 0, 10), true},
        {"within the 25-hour day", at(2026, 10, 25, 0, 10), at(2026, 10, 25, 23, 50), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the controller of the previous case, which has already done its rollover. The
        // stored values and the clock must be ready before the next one is fetched.
        env.restartApp();
        Ctrl::localfunc_gdcSetIntForKey(keys::kLastDailyRefresh, static_cast<int>(k.last));
        Ctrl::localfunc_gdcSetIntForKey(keys::kDailyVideoCount, 4);
        Ctrl::localfunc_gdcSetStringForKey(keys::kChallengeData, "100,200,3,1");
        Ctrl::localfunc_gdcSetBoolForKey(keys::kChallengeClick, false);
        env.clock().set(k.now);
        Ctrl* c = Ctrl::getInstance();
        EXPECT_EQ(c->getDailyWatchVideoCount(), k.newDay ? 0 : 4);
        // The fallback -1 tells a stored 0 from a missing key.
        EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyVideoCount, -1), k.newDay ? 0 : 4);
        // Newly drawn entries have state 0, so a new set can never equal this string, whose only
        // entry ends in state 1.
        EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey(keys::kChallengeData, "") != "100,200,3,1", k.newDay);
        EXPECT_EQ(Ctrl::localfunc_gdcGetBoolForKey(keys::kChallengeClick, false), k.newDay);
        // The refresh time moves to now even when the day is the same.
        EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kLastDailyRefresh, 0), static_cast<int>(k.now));
    }
}

TEST_F(Daily, AFreshInstallDrawsThreeDifferentUnlockedGames) {
    // Stored before the controller exists, so that the draw finds it. Games without a stored level
    // start at 1.
    Ctrl::localfunc_gdcSetIntForKey(keys::challengeLevel(100), 10);
    Ctrl* c = Ctrl::getInstance();
    const auto entries = c->getChallengeEntries();
    ASSERT_EQ(entries.size(), 3u);
    std::set<int> games;
    for (const auto& e : entries) {
        games.insert(e.gameId);
        EXPECT_TRUE(c->localfunc_gdcIsModeUnlock(e.gameId)) << e.gameId;
        EXPECT_EQ(e.difficulty, 200);
        EXPECT_EQ(e.state, 0);
        // Game 100 may or may not be drawn, so both outcomes are covered. After the draw the
        // game's own level reads one ahead of its entry: 1 gives 2, and 10 wraps round to 1.
        EXPECT_EQ(e.level, e.gameId == 100 ? 10 : 1);
        EXPECT_EQ(c->localfunc_gdcGetChallengeLevelByGame(e.gameId), e.gameId == 100 ? 1 : 2);
    }
    EXPECT_EQ(games.size(), 3u);
    EXPECT_FALSE(c->isAllChallengesDone());
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kChallengeClick, false));
}

TEST_F(Daily, FewerThanThreeUnlockedGamesGiveTheGamesThereAre) {
    // Only games 100 and 200 exist in these tables, so the set shrinks to two instead of repeating
    // one to reach three.
    env.useTables(
        {{LOCALSTC_ModeInfo::kTable,
          {{1, 100, 301, 2, "221|222", "5|5", "0|0", 0, 0}, {2, 200, 302, 2, "221|222", "5|5", "0|0", 0, 0}}},
         {LOCALSTC_ModeExtraData::kTable, {{1, 1, "0|1", 0}, {2, 1, "0|1", 0}}}});
    const auto entries = Ctrl::getInstance()->getChallengeEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].gameId, entries[1].gameId);
}

TEST_F(Daily, NoUnlockedGameGivesAnEmptySet) {
    env.useNoTables();
    Ctrl* c = Ctrl::getInstance();
    EXPECT_TRUE(c->getChallengeEntries().empty());
    // The fallback "x" would come back if the key had not been written, so this shows that the
    // empty set is stored too.
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey(keys::kChallengeData, "x"), "");
}

TEST_F(Daily, TheStoredSetLoadsAndAFinishRewritesIt) {
    const std::int64_t now = env.clock().nowSeconds();
    // Marks today as already refreshed; otherwise the rollover would replace the stored set before
    // it could be read.
    Ctrl::localfunc_gdcSetIntForKey(keys::kLastDailyRefresh, static_cast<int>(now));
    // Each item is game, difficulty, level and state, with 1 for finished.
    Ctrl::localfunc_gdcSetStringForKey(keys::kChallengeData, "300,200,4,0|100,200,1,1|700,200,9,0");
    Ctrl* c = Ctrl::getInstance();
    const std::vector<localstc_challenge_entry> want = {{300, 200, 4, 0}, {100, 200, 1, 1}, {700, 200, 9, 0}};
    EXPECT_EQ(c->getChallengeEntries(), want);
    EXPECT_FALSE(c->isAllChallengesDone());
    c->localfunc_gdcFinishChallenge(300);
    // Only the state of game 300 changes, and the whole set is written back at once in its old
    // order. Game 700 is still open, so the set is not done.
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey(keys::kChallengeData, ""),
              "300,200,4,1|100,200,1,1|700,200,9,0");
    EXPECT_FALSE(c->isAllChallengesDone());
}

TEST_F(Daily, ShortItemsOfTheStoredSetAreSkipped) {
    Ctrl::localfunc_gdcSetIntForKey(keys::kLastDailyRefresh, static_cast<int>(env.clock().nowSeconds()));
    // Only the second item has all four fields. The dropped ones do not count as open challenges,
    // so the one finished entry makes the whole set done.
    Ctrl::localfunc_gdcSetStringForKey(keys::kChallengeData, "300,200,4|100,200,1,1||x");
    Ctrl* c = Ctrl::getInstance();
    const std::vector<localstc_challenge_entry> want = {{100, 200, 1, 1}};
    EXPECT_EQ(c->getChallengeEntries(), want);
    EXPECT_TRUE(c->isAllChallengesDone());
}

}  // namespace
