/*
 * Checks the level parser, the cell sizes, and the openings, tap turns and hint turns of the pipe
 * kinds against hand-written expectations. The parser tests fill in-memory records and start
 * rotations, which parse() hands to parsePipeLevel through two lookup callbacks. The later tests
 * build no level and call the size and rotation functions directly. Each test makes its own data,
 * so their order does not matter.
 */
#include "puzzles/grid/waterpipe/pipe_level.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace waterpipe {
namespace {

struct Tables {
    std::map<int, PipeRecord> records;
    std::map<int, std::string> directions;

    // Cells not given become "-1", which adds no cell. Writing an id a second time replaces the
    // whole record, and the test of the missing source relies on that.
    void row(int id, std::vector<std::string> cells) {
        PipeRecord& r = records[id];
        for (std::size_t i = 0; i < r.strings.size(); ++i) r.strings[i] = i < cells.size() ? cells[i] : "-1";
    }
    // Both lookups use find, so an unknown id reaches the parser as null and is not created as a
    // blank record.
    PipeLevel parse(int levelId) const {
        return parsePipeLevel(
            levelId,
            [this](int id) -> const PipeRecord* {
                auto it = records.find(id);
                return it == records.end() ? nullptr : &it->second;
            },
            [this](int id) -> const std::string* {
                auto it = directions.find(id);
                return it == directions.end() ? nullptr : &it->second;
            });
    }
};

TEST(PipeLevel, ReadsCellsAndStartRotations) {
    Tables t;
    // Level 1 reads records 9 down to 1 and the highest id becomes cells[0]. An empty string is
    // kept as an empty cell while "-1" adds none, so this row is three wide.
    t.row(9, {"1_3_2", "3_2", "", "-1"});  // row 0
    t.row(8, {"4", "", "2_1_5"});
    for (int id = 1; id <= 7; ++id) t.row(id, {});
    // One number per non-empty cell, row 0 first: 3 and 2 belong to its two pieces, 1 and 4 to
    // those of row 1.
    t.directions[1] = "3_2_1_4";
    PipeLevel level = t.parse(1);
    EXPECT_EQ(level.rows, 2);
    EXPECT_EQ(level.cols, 3);
    EXPECT_EQ(level.cells[0], (std::vector<PipeCell>{{1, 3, 2}, {3, 2, 0}, {0, 0, 0}}));
    EXPECT_EQ(level.cells[1], (std::vector<PipeCell>{{4, 0, 0}, {0, 0, 0}, {2, 1, 5}}));
    EXPECT_EQ(level.startRotations, (std::vector<int>{3, 2, 1, 4}));
}

TEST(PipeLevel, BadDataIsPaddedOrEmpty) {
    Tables t;
    t.row(18, {"3_1", "1_2_3_4", "3"});  // four numbers add nothing: the row is short
    t.row(17, {"1", "3"});
    t.directions[2] = "2";  // too few start rotations
    PipeLevel level = t.parse(2);
    EXPECT_EQ(level.rows, 2);
    EXPECT_EQ(level.cols, 2);  // the width of the last record read
    EXPECT_EQ(level.cells[0], (std::vector<PipeCell>{{3, 1, 0}, {3, 0, 0}}));
    // Four pieces but one number: the missing rotations are filled with 1.
    EXPECT_EQ(level.startRotations, (std::vector<int>{2, 1, 1, 1}));

    // Level 5 would need records 37 to 45, which the map lacks. Absent records and null lookups
    // give an empty level, not an error.
    EXPECT_EQ(t.parse(5), PipeLevel{});
    EXPECT_EQ(t.parse(0), PipeLevel{});
    EXPECT_EQ(parsePipeLevel(2, nullptr, nullptr).rows, 0);
}

// Water runs only from a source: a board without one could never be won and is refused.
TEST(PipeLevel, ABoardWithoutASourceIsRefused) {
    Tables t;
    t.row(9, {"2_1_1", "3_2", "4_1"});
    t.row(8, {"3", "6", "7"});
    EXPECT_EQ(t.parse(1), PipeLevel{});
    t.row(8, {"3", "1_1_1", "7"});
    EXPECT_EQ(t.parse(1).rows, 2);
}

TEST(PipeLevel, ScaleAndCellSize) {
    struct Case {
        int rows, cols;
        float cell;
    };
    // The size does not simply shrink as boards grow: 6x5 gets the same 202 as 3x3, although 5x5
    // and 6x6 both get less.
    for (Case c : std::vector<Case>{
             {5, 5, 182}, {6, 6, 162}, {7, 7, 132}, {8, 8, 122}, {9, 9, 108}, {6, 5, 202}, {3, 3, 202}}) {
        EXPECT_NEAR(pipeCellSize(c.rows, c.cols), c.cell, 1e-4) << c.rows << "x" << c.cols;
    }
}

TEST(PipeLevel, OpeningsByKindAndState) {
    struct Case {
        int kind, state;
        std::vector<std::vector<int>> open;
    };
    // The inner lists are groups of joined openings. A bridge has two groups, so its two channels
    // cross without mixing. The comparison also fixes the order of groups and directions, and an
    // unknown kind such as 8 has no groups.
    std::vector<Case> cases = {
        {kSource, 1, {{kUp}}},
        {kSource, 4, {{kRight}}},
        {kTarget, 2, {{kDown}}},
        {kTarget, 3, {{kLeft}}},
        {kStraight, 1, {{kUp, kDown}}},
        {kStraight, 2, {{kRight, kLeft}}},
        {kElbow, 1, {{kRight, kDown}}},
        {kElbow, 2, {{kDown, kLeft}}},
        {kElbow, 3, {{kLeft, kUp}}},
        {kElbow, 4, {{kUp, kRight}}},
        {kBridge, 1, {{kUp, kDown}, {kRight, kLeft}}},
        {kJunction, 1, {{kUp, kLeft, kRight}}},
        {kJunction, 2, {{kDown, kRight, kLeft}}},
        {kJunction, 3, {{kLeft, kDown, kUp}}},
        {kJunction, 4, {{kRight, kUp, kDown}}},
        {kDoubleElbow, 1, {{kDown, kLeft}, {kUp, kRight}}},
        {kDoubleElbow, 2, {{kRight, kDown}, {kLeft, kUp}}},
        {8, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(openings(c.kind, c.state), c.open) << c.kind << "/" << c.state;
}

TEST(PipeLevel, TapCyclesReturnToTheStart) {
    struct Case {
        int kind;
        std::vector<int> cycle;
    };
    // A junction goes 1, 4, 2, 3 and not in number order: state 1 opens up, left and right, and a
    // quarter turn clockwise makes that right, up and down, which is state 4.
    for (const Case& c : std::vector<Case>{{kStraight, {1, 2, 1}},
                                           {kElbow, {1, 2, 3, 4, 1}},
                                           {kJunction, {1, 4, 2, 3, 1}},
                                           {kDoubleElbow, {2, 1, 2}},
                                           {kBridge, {1, 1}},
                                           {kSource, {3, 3}}}) {
        for (std::size_t i = 0; i + 1 < c.cycle.size(); ++i) {
            EXPECT_EQ(tappedState(c.kind, c.cycle[i]), c.cycle[i + 1]) << c.kind;
        }
    }
    // Each tap turns the picture a quarter turn clockwise.
    for (int s : {1, 4, 2, 3}) {
        // Adding 360 before the remainder handles the wrap: from 270 to 0 the difference is -270,
        // which becomes 90.
        EXPECT_EQ(
            (pictureAngles(kJunction, tappedState(kJunction, s))[0] - pictureAngles(kJunction, s)[0] + 360) %
                360,
            90);
    }
}

TEST(PipeLevel, HintTurnEndsAtTheSolutionLook) {
    for (int kind : {kStraight, kElbow, kJunction, kDoubleElbow}) {
        for (int from = 1; from <= stateCount(kind); ++from) {
            for (int to = 1; to <= stateCount(kind); ++to) {
                const int turn = hintTurn(kind, from, to);
                EXPECT_EQ(turn == 0, from == to) << kind << ": " << from << "->" << to;
                // Straight pipes and double elbows look the same half a turn on.
                const int period = kind == kStraight || kind == kDoubleElbow ? 180 : 360;
                // The turn may be negative and C++ keeps the sign in a remainder, so the period is
                // added and the remainder taken again.
                const int end = ((pictureAngles(kind, from)[0] + turn) % period + period) % period;
                EXPECT_EQ(end, pictureAngles(kind, to)[0] % period) << kind << ": " << from << "->" << to;
            }
        }
    }
    // A bridge has nothing to turn, and states outside an elbow's 1 to 4 give no turn.
    EXPECT_EQ(hintTurn(kBridge, 1, 2), 0);
    EXPECT_EQ(hintTurn(kElbow, 0, 9), 0);
}

}  // namespace
}  // namespace waterpipe
