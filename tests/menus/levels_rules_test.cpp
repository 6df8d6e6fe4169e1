/*
 * Pins down the arithmetic behind the level grid without building a screen: sizes per device
 * class, rows of five cells, the state of a cell, its horizontal place and the scroll position on
 * opening. The results build on one another, as the layout gives the row pitch, the row count and
 * pitch give the start offset, and that offset is the distance a scroll percentage refers to.
 * Expected values are written as sums where possible, so a changed layout number shows which term
 * moved.
 */
#include "menus/levels_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace levels_rules;

TEST(LevelsLayout, ValuesByDeviceClass) {
    EXPECT_FLOAT_EQ(layoutFor(1).rowHeight, 202);
    EXPECT_FLOAT_EQ(layoutFor(2).spaceAbove, 267);
    EXPECT_FLOAT_EQ(layoutFor(2).itemMargin, 25);
    EXPECT_FLOAT_EQ(layoutFor(3).rowHeight, 216);
    EXPECT_FLOAT_EQ(layoutFor(3).cellScale, 95.0f / 127.0f);
    EXPECT_FLOAT_EQ(layoutFor(3).gap, 20);
    // A class without values of its own, such as 9, falls back to those of class 1.
    EXPECT_FLOAT_EQ(layoutFor(9).spaceAbove, layoutFor(1).spaceAbove);
}

TEST(LevelsRows, FiveCellsToARow) {
    // A part-filled row counts as a whole one: 32 levels need 6 full rows and a seventh for the
    // last 2. Zero and negative counts give no rows.
    const struct { int levels, rows; } cases[] = {{30, 6}, {32, 7}, {1, 1}, {5, 1}, {6, 2}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(rowCount(c.levels), c.rows) << c.levels;
}

// An index below cur is solved, the one equal to cur is next and those above are closed. The medal
// belongs to the last cell until that level is solved too.
TEST(LevelsCells, StatesMarkerAndMedalFollowTheHighestSolvedLevel) {
    const struct {
        int index, cur, count;
        CellState state;
        bool medal;
    } cases[] = {
        {0, 0, 30, CellState::Next, false},     {1, 0, 30, CellState::Closed, false},
        {29, 0, 30, CellState::Closed, true},   {4, 5, 30, CellState::Solved, false},
        {5, 5, 30, CellState::Next, false},     {29, 29, 30, CellState::Next, true},
        {29, 30, 30, CellState::Solved, false},  // all solved: the last cell shows its number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.index << " cur " << c.cur);
        EXPECT_EQ(cellState(c.index, c.cur), c.state);
        EXPECT_EQ(showsMedal(c.index, c.count, c.cur), c.medal);
    }
    EXPECT_TRUE(isOpen(CellState::Solved));
    EXPECT_TRUE(isOpen(CellState::Next));
    EXPECT_FALSE(isOpen(CellState::Closed));
}

TEST(LevelsCells, AFullRowIsCentredAcrossTheWindow) {
    const Layout layout = layoutFor(1);
    const float frame = 127;  // scaled to 88
    // The row takes 5 x 88 + 4 x 27 = 548, which leaves 266 on either side, so the first centre is
    // at 310. Centres are 115 apart, which puts cell 2 at 310 + 230 = 540.
    EXPECT_FLOAT_EQ(cellX(0, 1080, frame, layout), (1080 - 5 * 88 - 4 * 27) / 2.0f + 44);
    EXPECT_FLOAT_EQ(cellX(2, 1080, frame, layout), 540);
    EXPECT_FLOAT_EQ(cellX(4, 1080, frame, layout) + cellX(0, 1080, frame, layout), 1080);
    // Only the column matters: cell 7 is the third of its row, like cell 2.
    EXPECT_FLOAT_EQ(cellX(7, 1080, frame, layout), cellX(2, 1080, frame, layout));
}

TEST(LevelsScroll, OpensWithTheNextLevelsRowAtTheTop) {
    const Layout layout = layoutFor(1);  // rows of 202 + 35
    // 60 levels: 12 rows, S = 1000 - 12 x 237 - 50 = -1894.
    const float list = 1000;
    ASSERT_FLOAT_EQ(startOffset(12, list, layout), -1894);
    const struct {
        int cur;
        bool finished;
        float percent;
    } cases[] = {
        {0, false, 0},                               // nothing solved: the top
        {0, true, 0},                                // the next level wins over the finished flag
        {5, false, 237.0f / 1894.0f * 100.0f},       // row 1
        {35, false, 7 * 237.0f / 1894.0f * 100.0f},  // row 7 still scrolls
        {40, false, 100},                            // row 8 reaches the end
        {55, false, 100},                            // row 11 lies past the end
        {60, true, 100},                             // all solved and finished: the end
        {60, false, 0},                              // all solved, flag unset: the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cur " << c.cur << " finished " << c.finished);
        // The row is cur / 5 rounded down. For cur 35, 7 x 237 = 1659 of 1894 gives about 87.6
        // percent; for cur 40, 8 x 237 = 1896 is already past the end and is capped at 100.
        EXPECT_NEAR(openingPercent(60, c.cur, c.finished, list, layout), c.percent, 1e-3);
    }
}

TEST(LevelsScroll, AGridThatFitsTheListNeedsNoScrolling) {
    const Layout layout = layoutFor(1);
    // Two rows in a list of 524 give S = 0 exactly; no division by it.
    EXPECT_FLOAT_EQ(startOffset(2, 524, layout), 0);
    // An offset of zero or more means that the grid fits, so the percentage is 0 even when the
    // difficulty is finished or has no levels.
    EXPECT_FLOAT_EQ(openingPercent(10, 3, false, 524, layout), 0);
    EXPECT_FLOAT_EQ(openingPercent(10, 10, true, 2000, layout), 0);
    EXPECT_FLOAT_EQ(openingPercent(0, 0, true, 2000, layout), 0);
}

}  // namespace
