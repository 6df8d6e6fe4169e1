/*
 * Checks the pure rules behind the game-over popup with plain numbers, without building a popup:
 * which rewards and button route a solve brings, whether a next level exists, how the experience
 * bar moves, what a level rise pays and where the native ad goes. Only the reward lookup needs an
 * environment, because it reads an experience table.
 */
#include "popups/game_over_rules.h"

#include <gtest/gtest.h>

#include "tests/support/core_env.h"

namespace {

using namespace game_over_rules;

// A level is newly solved when it lies beyond the progress, and a first finish also needs the last
// level with its flag unset. First finish outranks a level rise, and a last level whose flag was
// already set stays on the new-level route even when the level rose.
TEST(GameOverRewards, PlanAndButtonRouteForEveryWayALevelEnds) {
    const struct {
        const char* name;
        int progress, level;
        bool last, finished, rose;
        bool newly, first;
        ButtonRoute route;
    } cases[] = {
        {"solved before", 7, 5, false, false, false, false, false, ButtonRoute::Timeline},
        {"solved before, level equal", 5, 5, false, false, true, false, false, ButtonRoute::Timeline},
        {"new level", 4, 5, false, false, false, true, false, ButtonRoute::AfterNewLevel},
        {"new level, level rose", 4, 5, false, false, true, true, false, ButtonRoute::AfterLevelUp},
        {"first finish", 29, 30, true, false, false, true, true, ButtonRoute::AfterFirstFinish},
        {"first finish, level rose", 29, 30, true, false, true, true, true, ButtonRoute::AfterFirstFinish},
        // The finished flag came from a backup: no route of its own, the new-level step's.
        {"last level, flag already set", 29, 30, true, true, false, true, false, ButtonRoute::AfterNewLevel},
        {"last level, flag set, rose", 29, 30, true, true, true, true, false, ButtonRoute::AfterNewLevel},
        {"last level solved again", 30, 30, true, true, false, false, false, ButtonRoute::Timeline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RewardPlan plan = planRewards(c.progress, c.level, c.last, c.finished, c.rose);
        EXPECT_EQ(plan.newlySolved, c.newly);
        EXPECT_EQ(plan.firstFinish, c.first);
        EXPECT_EQ(plan.showPassView, c.first);
        EXPECT_EQ(plan.route, c.route);
    }
}

// With 3 classic difficulties of 30 levels, 0/30 still leads on to difficulty 1, while 2/30 ends
// the classic row. Difficulty 4 lies outside that row, so its level 30 ends it too.
TEST(GameOverNextLevel, OnlyTheLastLevelOfTheLastClassicDifficultyLeadsToTheList) {
    const struct {
        int difficulty, level, classic, count;
        bool next;
    } cases[] = {
        {0, 5, 3, 30, true},  {0, 30, 3, 30, true},  {1, 30, 3, 30, true},
        {2, 29, 3, 30, true}, {2, 30, 3, 30, false}, {4, 30, 3, 30, false},  // an extension's last
        {4, 12, 3, 30, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasNextLevel(c.difficulty, c.level, c.classic, c.count), c.next)
            << c.difficulty << "/" << c.level;
}

TEST(GameOverBar, RunsToItsTargetInSteps) {
    EXPECT_FLOAT_EQ(barTarget(true, 40), 100);
    EXPECT_FLOAT_EQ(barTarget(false, 40), 40);
    EXPECT_FLOAT_EQ(barTarget(false, -5), 0);
    // Experience restored above its row's need reads more than 100; the bar still ends.
    EXPECT_FLOAT_EQ(barTarget(false, 250), 100);

    // A step adds 1.5, so 10 becomes 11.5. From 39.5 the sum of 41 is cut to the target 40 and the
    // bar is done; a start above the target drops straight to it.
    const BarStep mid = barStep(10, 40);
    EXPECT_FLOAT_EQ(mid.percent, 11.5f);
    EXPECT_FALSE(mid.done);
    const BarStep end = barStep(39.5f, 40);
    EXPECT_FLOAT_EQ(end.percent, 40);
    EXPECT_TRUE(end.done);
    EXPECT_TRUE(barStep(40, 40).done);
    EXPECT_TRUE(barStep(100, 100).done);
    EXPECT_FLOAT_EQ(barStep(60, 40).percent, 40);
}

TEST(GameOverBar, ReachesEveryTargetFromEveryStart) {
    for (int start = 0; start <= 100; start += 7)
        for (int target = start; target <= 100; target += 9) {
            float percent = static_cast<float>(start);
            int frames = 0;
            BarStep s{percent, false};
            // The longest run, 0 to 100, takes 67 steps of 1.5, so the cap of 100 is met only by a
            // bar that never ends.
            while (!s.done && frames < 100) {
                s = barStep(s.percent, barTarget(false, target));
                ++frames;
            }
            EXPECT_TRUE(s.done) << start << " -> " << target;
            EXPECT_FLOAT_EQ(s.percent, static_cast<float>(target));
        }
}

class GameOverExpTable : public testsupport::CoreTest {};

TEST_F(GameOverExpTable, LevelUpRewardIsTheNewLevelsRowOrNothing) {
    env.useTables({{LOCALSTC_Exp::kTable, {{1, 0, 0}, {2, 5, 30}, {3, 10, 45}}}});
    const auto& table = ExcelData::getInstance()->table<LOCALSTC_Exp>();
    EXPECT_EQ(levelUpReward(table, 2), 30);
    EXPECT_EQ(levelUpReward(table, 3), 45);
    // The table has no row for level 4, so the reward is zero.
    EXPECT_EQ(levelUpReward(table, 4), 0);
    EXPECT_FLOAT_EQ(sideOffset(0), 60);
    EXPECT_FLOAT_EQ(sideOffset(1), -60);
}

TEST(GameOverNativeAd, RectangleIsTheTopLeftCornerAndSizeAsWindowFractions) {
    const AdRect r = nativeAdRect(540, 960, 800, 400, 1080, 1920);
    EXPECT_FLOAT_EQ(r.x, 140.0f / 1080);
    // Left edge: 540 - 800 / 2 = 140. Top edge: 960 + 400 / 2 = 1160, counted from the bottom, so
    // y is turned round to count from the top.
    EXPECT_FLOAT_EQ(r.y, 1 - 1160.0f / 1920);
    EXPECT_FLOAT_EQ(r.width, 800.0f / 1080);
    EXPECT_FLOAT_EQ(r.height, 400.0f / 1920);
    // A window without width gives an empty rectangle instead of a division by zero.
    const AdRect none = nativeAdRect(540, 960, 800, 400, 0, 1920);
    EXPECT_FLOAT_EQ(none.x, 0);
    EXPECT_FLOAT_EQ(none.width, 0);
}

}  // namespace
