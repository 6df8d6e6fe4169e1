/*
 * Checks the looping hand demonstration that teaches a first level: which levels show it, which
 * steps it plays, and where the hand moves when a path wraps round the board. A guide path becomes
 * a flat list of timed steps, from placing the hand to a restart. The tests read that list by
 * index, so adding or reordering steps shifts what they check.
 */
#include "puzzles/line/colorlink/guide_demo.h"

#include <gtest/gtest.h>

#include <vector>

namespace colorlink {
namespace {

using Kind = DemoStep::Kind;

float totalSeconds(const std::vector<DemoStep>& steps) {
    float total = 0;
    for (const DemoStep& s : steps) total += s.seconds;
    return total;
}

TEST(GuideDemo, LevelOneOfEachVariantsFirstDifficultyTeaches) {
    struct Case {
        int difficulty, level;
        bool teaches;
    };
    const Case cases[] = {{0, 1, true}, {0, 2, false},  {1, 1, false}, {7, 1, true},   {8, 1, false},
                          {9, 1, true}, {10, 1, false}, {11, 1, true}, {12, 1, false}, {200, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(teachesOn(c.difficulty, c.level), c.teaches) << c.difficulty << "/" << c.level;
}

TEST(GuideDemo, TracesThePathThenPausesAndRestarts) {
    const std::vector<CellPos> guide = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    const std::vector<DemoStep> steps = guideDemoSteps(guide, 5, true);
    // Four cells give three moves, the last at index 5, with the release right after it.
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps.front().kind, Kind::Place);
    EXPECT_EQ(steps.front().cell, (CellPos{0, 0}));
    EXPECT_EQ(steps[1].kind, Kind::PressFrames);
    EXPECT_EQ(steps[5].kind, Kind::MoveTo);
    EXPECT_EQ(steps[5].cell, (CellPos{2, 1}));
    EXPECT_EQ(steps[6].kind, Kind::ReleaseFrames);
    EXPECT_EQ(steps[8].kind, Kind::Hide);
    EXPECT_EQ(steps.back().kind, Kind::Restart);
    // 0.8 s, then k - 1 moves of 0.2 s, then 0.8 s, then 2 s hidden.
    EXPECT_NEAR(totalSeconds(steps), 0.8f + 3 * 0.2f + 0.8f + 2.0f, 1e-5f);
    // Without the opening press the first 0.8 s drops out: 3.4 s in total instead of 4.2 s.
    EXPECT_NEAR(totalSeconds(guideDemoSteps(guide, 5, false)), 3 * 0.2f + 0.8f + 2.0f, 1e-5f);
    // An empty guide gives no steps at all, not even a restart that would loop over nothing.
    EXPECT_TRUE(guideDemoSteps({}, 5, true).empty());
}

TEST(GuideDemo, WrapStepsAimPastTheEdge) {
    struct Case {
        CellPos from, to;
        int size;
        CellPos target;
    };
    // A jump of size - 1 is a wrap: from column 0 to 4 the hand aims at -1, leaving by the left
    // edge. On a board of 2 the neighbour is also size - 1 away, and there the plain move wins.
    const Case cases[] = {
        {{0, 2}, {4, 2}, 5, {-1, 2}}, {{4, 2}, {0, 2}, 5, {5, 2}}, {{2, 0}, {2, 4}, 5, {2, -1}},
        {{2, 4}, {2, 0}, 5, {2, 5}},  {{1, 1}, {2, 1}, 5, {2, 1}}, {{0, 0}, {1, 0}, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<DemoStep> steps = guideDemoSteps({c.from, c.to}, c.size, false);
        // With the last argument false, the first move follows the placement directly, so it sits
        // at index 1.
        ASSERT_EQ(steps[1].kind, Kind::MoveTo);
        EXPECT_EQ(steps[1].cell, c.target);
    }
}

}  // namespace
}  // namespace colorlink
