/*
 * Checks how level records become a grid and a solution, and the helpers for board scale and swipe
 * direction. A table of records stands behind the lookup given to parseSokobanLevel, which reads a
 * level's rows from its highest record id downward. Odd cell values are repaired by padding or by
 * reading them as void, but a level that is absent or cannot be won comes back as a default, empty
 * level. Grid tests that expect a result therefore include a player, a box to push and enough
 * goals.
 */
#include "puzzles/grid/sokoban/sokoban_level.h"

#include <gtest/gtest.h>

#include "tests/puzzles/grid/sokoban/sokoban_fixtures.h"

namespace sokoban {
namespace {

using test::Table;

TEST(SokobanLevel, ReadsRowsBottomFirstWithVoidAndSkippedCells) {
    Table t;
    // Level 1: records 9 (row 0) down to 1.
    t.row(9, {"5", "5", "5", "5"}, "rRu");
    t.row(8, {"5", "1", "9", "4"});  // "9" is a void cell; the cell after it is read
    t.row(7, {"5", "", "2", "3"});   // "" appends nothing: the later values shift left
    // Record 7 gives 5, 2, 3 because its empty slot adds nothing, and the row is then padded with
    // -1 to the width of 4.
    SokobanLevel level = parseSokobanLevel(1, t.lookup());
    EXPECT_EQ(level.rows, 3);
    EXPECT_EQ(level.cols, 4);
    std::vector<std::vector<int>> expected = {{5, 5, 5, 5}, {5, 1, -1, 4}, {5, 2, 3, -1}};
    EXPECT_EQ(level.cells, expected);
    EXPECT_EQ(level.solutionText, "rRu");
    EXPECT_EQ(level.solution, (std::vector<int>{kRight, kRight, kUp}));
    // An upper-case letter marks a push, so of r, R and u only the second step is flagged.
    EXPECT_EQ(level.solutionPushes, (std::vector<bool>{false, true, false}));
}

// The letters u, d, l and r give 1 to 4 in either case, and other characters add neither a step
// nor a flag, so the two lists stay equally long. The text "null" has no special meaning: its n is
// dropped and u, l, l give 1, 3, 3.
TEST(SokobanLevel, SolutionDropsOtherCharacters) {
    struct Case {
        std::string text;
        std::vector<int> steps;
        std::vector<bool> pushes;
    };
    std::vector<Case> cases = {
        {"", {}, {}},
        {"rRu", {4, 4, 1}, {false, true, false}},
        {"U,d L-r x", {1, 2, 3, 4}, {true, false, true, false}},
        {"null", {1, 3, 3}, {false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> pushes;
        EXPECT_EQ(parseSokobanSolution(c.text, &pushes), c.steps) << c.text;
        EXPECT_EQ(pushes, c.pushes) << c.text;
    }
}

TEST(SokobanLevel, RowCountFollowsLastRecordWithAFirstCell) {
    Table t;
    t.row(18, {"5", "5", "5"});
    t.row(17, {"1", "2", "3"});
    t.row(16, {"", "", "", "", "7"});  // no first cell: widens but does not add a row
    // Level 2 starts at record 18. Record 16 fills only its fifth slot: the width counts slots and
    // becomes 5, but with no first cell the record does not count as a row, leaving 18 and 17.
    SokobanLevel level = parseSokobanLevel(2, t.lookup());
    EXPECT_EQ(level.rows, 2);
    EXPECT_EQ(level.cols, 5);
    // Cells past a row's values are void; the out-of-range code 7 never reaches a row.
    EXPECT_EQ(level.cells[0], (std::vector<int>{5, 5, 5, -1, -1}));
    EXPECT_EQ(level.cells[1], (std::vector<int>{1, 2, 3, -1, -1}));
}

TEST(SokobanLevel, BadDataIsPaddedOrEmpty) {
    // A code outside -1..5 reads as void; a missing middle record shifts rows and pads the last.
    Table t;
    t.row(9, {"5", "8", "5"});
    t.row(7, {"1", "2", "3"});
    t.row(6, {"5", "5", "5"});
    SokobanLevel level = parseSokobanLevel(1, t.lookup());
    // The last record with a first cell is 6, three below record 9, which makes four rows. Only
    // records 9, 7 and 6 supply cells, so they fill rows 0 to 2 and row 3 is left void.
    EXPECT_EQ(level.rows, 4);
    EXPECT_EQ(level.cells[0], (std::vector<int>{5, -1, 5}));
    EXPECT_EQ(level.cells[3], (std::vector<int>{-1, -1, -1}));

    // Level 3 has no records, 0 and -4 are not level numbers, and the last call has no lookup at
    // all. Each gives the default level.
    EXPECT_EQ(parseSokobanLevel(3, t.lookup()), SokobanLevel{});
    EXPECT_EQ(parseSokobanLevel(0, t.lookup()), SokobanLevel{});
    EXPECT_EQ(parseSokobanLevel(-4, t.lookup()), SokobanLevel{});
    EXPECT_EQ(parseSokobanLevel(1, nullptr), SokobanLevel{});
}

TEST(SokobanLevel, ReadsLeadingIntegers) {
    Table t;
    // Reading stops at the first character that is not part of a number, and leading spaces are
    // skipped. Text with no number, such as "x", gives 0 and still takes up a cell, unlike an
    // empty string.
    t.row(9, {"5abc", "x", " 3", "-1", "1", "2x"});
    SokobanLevel level = parseSokobanLevel(1, t.lookup());
    EXPECT_EQ(level.cells, (std::vector<std::vector<int>>{{5, 0, 3, -1, 1, 2}}));
}

// Every box must end on a goal, pushed by the player: a level without a player, without a box to
// push or with more boxes than goals is refused.
TEST(SokobanLevel, LevelsThatCannotBeWonAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> cells;
        bool accepted;
    };
    // In these cells 1 is the player, 2 a box, 3 a goal and 4 a box already on its goal. A 4
    // counts as both box and goal, so 1, 2, 3, 4 has two of each and passes, while 1, 2, 2, 3 has
    // two boxes for one goal. A 4 without any 2 is refused because nothing is left to push.
    const Case cases[] = {
        {"a box and its goal", {"5", "1", "2", "3", "5"}, true},
        {"more goals than boxes", {"1", "2", "3", "3", "5"}, true},
        {"a box on a goal and one to push", {"1", "2", "3", "4", "5"}, true},
        {"more boxes than goals", {"1", "2", "2", "3", "5"}, false},
        {"boxes but no goal", {"1", "2", "0", "0", "5"}, false},
        {"no player", {"5", "0", "2", "3", "5"}, false},
        {"every box already on a goal", {"5", "1", "4", "0", "5"}, false},
        {"no box", {"5", "1", "3", "0", "5"}, false},
    };
    for (const Case& c : cases) {
        Table t;
        // The first and last rows are the same for every case, so only the middle row decides the
        // outcome.
        t.row(9, {"5", "5", "5", "5", "5"}, "r");
        t.row(8, c.cells);
        t.row(7, {"5", "5", "5", "5", "5"});
        const SokobanLevel level = parseSokobanLevel(1, t.lookup());
        EXPECT_EQ(level.rows > 0, c.accepted) << c.name;
        if (!c.accepted) {
            // A refused level must be empty throughout; the solution "r" from record 9 may not
            // remain either.
            EXPECT_EQ(level, SokobanLevel{}) << c.name;
        }
    }
}

// The larger side alone picks the scale: 4 by 6 is scaled as 6 and 7 by 1 as 7. Sides up to 3,
// including an empty board, keep full size. The scale does not fall by equal amounts from one size
// to the next, so each size from 4 to 9 has its own case.
TEST(SokobanLevel, BoardScaleByLargerSide) {
    struct Case {
        int rows, cols;
        float scale;
    };
    for (Case c : std::vector<Case>{{3, 3, 1.0f},
                                    {1, 2, 1.0f},
                                    {4, 2, 0.9f},
                                    {5, 5, 0.85f},
                                    {4, 6, 0.8f},
                                    {7, 1, 0.7f},
                                    {8, 8, 0.65f},
                                    {9, 3, 0.6f},
                                    {0, 0, 1.0f}}) {
        EXPECT_FLOAT_EQ(sokobanBoardScale(c.rows, c.cols), c.scale) << c.rows << "x" << c.cols;
    }
}

// The axis with the larger distance wins, and its sign picks the direction, with positive y
// meaning up. At equal distances, such as 15 and -15, the vertical axis is used, giving down.
TEST(SokobanLevel, SwipeDirectionTiesGoVertical) {
    struct Case {
        float dx, dy;
        int dir;
    };
    for (Case c : std::vector<Case>{{21, 0, kRight},
                                    {-21, 3, kLeft},
                                    {0, 21, kUp},
                                    {2, -21, kDown},
                                    {15, 15, kUp},
                                    {15, -15, kDown},
                                    {-15, -15, kDown}}) {
        EXPECT_EQ(swipeDirection(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
    }
}

}  // namespace
}  // namespace sokoban
