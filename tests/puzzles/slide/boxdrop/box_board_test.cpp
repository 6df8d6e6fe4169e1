/*
 * Checks the rules of the box-dropping board on small levels written as strings. A test parses
 * such a level into a Board, picks up a box with touchBegan, moves it with swipe and, when the
 * move was a swap, calls settle to release the board and get the verdict. The swipe result lists
 * falls and clears round by round, so cascades are checked without a screen. Later tests cover the
 * colour of the move count, the hint walk-through, the state after a win and the mapping between
 * screen points and cells. Rows count upward from the floor, so row 0 is the bottom one.
 */
#include "puzzles/slide/boxdrop/box_board.h"

#include <gtest/gtest.h>

namespace boxdrop {
namespace {

Board boardOf(const std::string& text) {
    // The level text holds the group count, one field of cells per group and the solution steps,
    // separated by bars. A cell is column_row; a step is two cells joined by a plus, with
    // column.row inside each.
    const Level level = parseLevel(text, 1);
    EXPECT_FALSE(level.empty()) << text;
    return Board(level);
}

// A touch on `from` and a swipe to `to`; a swap is settled at once.
SwipeResult play(Board& board, Cell from, Cell to, Evaluation* evaluation = nullptr) {
    EXPECT_TRUE(board.touchBegan(from));
    SwipeResult r = board.swipe(to);
    // A refused move leaves the board free, so there is nothing to settle and the caller's
    // evaluation keeps its old value. Tests that expect a refusal therefore look at the returned
    // kind.
    if (r.kind == SwipeKind::Swapped) {
        EXPECT_TRUE(board.busy());
        const Evaluation e = board.settle();
        if (evaluation) *evaluation = e;
    }
    return r;
}

int boxes(const Board& board) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) n += board.value({c, r}) != 0 ? 1 : 0;
    }
    return n;
}

// Group 1 in row 0 at columns 0, 1, 3; group 2 a square in columns 5 and 6; one step limit.
constexpr const char* kRowGap = "2|0_0,1_0,3_0|5_0,5_1,6_0,6_1|3.0+2.0";

// The cell under the finger may be far from the touched one; the swipe still moves one cell, along
// the axis with the larger distance, and a tie goes sideways. For (5,7) from (3,0) the distances
// are 2 and 7, so the target is (3,1).
TEST(BoxBoardTest, SwipeTargetIsTheNeighbourInTheDominantDirection) {
    struct Case {
        Cell under;
        Cell target;
    };
    const Case cases[] = {
        {{4, 0}, {4, 0}},  // right neighbour
        {{2, 0}, {2, 0}},  // left neighbour
        {{4, 1}, {4, 0}},  // diagonal up-right: horizontal
        {{2, 1}, {2, 0}},  // diagonal up-left: horizontal
        {{6, 0}, {4, 0}},  // three cells right in one event: one cell
        {{3, 5}, {3, 1}},  // far above: one cell up
        {{5, 7}, {3, 1}},  // mostly up
    };
    for (const Case& c : cases) {
        // A swipe that does something uses up the touch and may change the cells, so each case
        // needs a fresh board.
        Board board = boardOf(kRowGap);
        ASSERT_TRUE(board.touchBegan({3, 0}));
        const SwipeResult r = board.swipe(c.under);
        // The two upward cases are refused because (3,1) is empty, yet the result still names both
        // cells, so the checks below hold for them too.
        EXPECT_NE(r.kind, SwipeKind::None);
        EXPECT_EQ(r.from, (Cell{3, 0}));
        EXPECT_EQ(r.to, c.target) << c.under.column << "," << c.under.row;
    }
}

// A swipe that leads nowhere costs no move and does not end the touch, so one press can pass
// through such positions and still make its move afterwards.
TEST(BoxBoardTest, TouchesThatPickNothingOrSwipeNowhere) {
    Board board = boardOf(kRowGap);
    EXPECT_FALSE(board.touchBegan({2, 0}));  // empty
    EXPECT_FALSE(board.touchBegan({3, 1}));
    EXPECT_EQ(board.swipe({3, 1}).kind, SwipeKind::None);  // no touch active
    ASSERT_TRUE(board.touchBegan({3, 0}));
    EXPECT_EQ(board.swipe({3, 0}).kind, SwipeKind::None);   // still on the touched cell
    EXPECT_EQ(board.swipe({-1, 0}).kind, SwipeKind::None);  // off the board
    EXPECT_EQ(board.movesUsed(), 0);
    EXPECT_EQ(board.swipe({2, 0}).kind, SwipeKind::Swapped);  // the touch was still active
    board.settle();
    EXPECT_EQ(board.swipe({4, 0}).kind, SwipeKind::None);  // the first swipe used the touch
}

// A box cannot be lifted into thin air, but the attempt costs a move. No animation follows a
// refusal, so the board must not stay busy waiting for a settle.
TEST(BoxBoardTest, UpwardMoveIntoAnEmptyCellIsRefusedButCounted) {
    Board board = boardOf(kRowGap);
    const SwipeResult r = play(board, {3, 0}, {3, 1});
    EXPECT_EQ(r.kind, SwipeKind::Refused);
    EXPECT_FALSE(board.busy());
    EXPECT_EQ(board.movesUsed(), 1);
    EXPECT_EQ(board.value({3, 0}), 1);
    EXPECT_EQ(board.value({3, 1}), 0);
}

TEST(BoxBoardTest, SidewaysIntoAnEmptyCellFallsToTheBottom) {
    Board board = boardOf("2|0_0,1_0,4_0|0_1,1_1,4_1|");
    const SwipeResult r = play(board, {4, 1}, {3, 1});
    ASSERT_EQ(r.kind, SwipeKind::Swapped);
    // The list ends with a round that clears nothing. Here that is the first one: the box drops
    // from (3,1) to (3,0), and the floor then reads 1 1 2 1, which holds no run.
    ASSERT_EQ(r.rounds.size(), 1u);
    ASSERT_EQ(r.rounds[0].falls.size(), 1u);
    EXPECT_EQ(r.rounds[0].falls[0].from, (Cell{3, 1}));
    EXPECT_EQ(r.rounds[0].falls[0].to, (Cell{3, 0}));
    EXPECT_EQ(board.value({3, 0}), 2);
    EXPECT_EQ(board.value({3, 1}), 0);
    EXPECT_EQ(board.value({4, 1}), 0);
}

TEST(BoxBoardTest, DownOntoABoxSwapsWithIt) {
    Board board = boardOf("2|4_1,0_0,1_0|4_0,6_0,6_1|");
    play(board, {4, 1}, {4, 0});
    EXPECT_EQ(board.value({4, 0}), 1);
    EXPECT_EQ(board.value({4, 1}), 2);
}

// The floor becomes 1 1 1 2 and column 2 reads 1 1 1 upward. The two runs share (2,0), so 3 + 3 -
// 1 = 5 boxes vanish. Runs must all be found before any box is removed, or the second one would
// lose its corner.
TEST(BoxBoardTest, AnLOfFiveVanishesWholeInOneRound) {
    // Group 1: row 0 columns 0-1 and column 2 rows 1-2; moving (3,0) left completes both runs.
    Board board = boardOf("2|0_0,1_0,2_1,2_2,3_0|2_0,5_0,6_0|");
    Evaluation e{};
    const SwipeResult r = play(board, {3, 0}, {2, 0}, &e);
    ASSERT_EQ(r.kind, SwipeKind::Swapped);
    ASSERT_EQ(r.rounds.size(), 2u);
    EXPECT_EQ(r.rounds[0].cleared.size(), 5u);
    EXPECT_TRUE(r.rounds[1].cleared.empty());
    EXPECT_EQ(boxes(board), 3);
    EXPECT_EQ(e, Evaluation::PlayOn);
}

// The floor starts as 2 1 1 0 1 with two boxes of group 2 above columns 1 and 2. The swipe makes 2
// 1 1 1, the three ones vanish, both upper boxes fall and the floor reads 2 2 2, which vanishes in
// the next round. The third round finds nothing and ends the list.
TEST(BoxBoardTest, CascadeAfterAFall) {
    // Clearing group 1 in row 0 drops the group 2 boxes of row 1 next to the one at (0,0).
    Board board = boardOf("2|1_0,2_0,4_0|0_0,1_1,2_1|4.0+3.0");
    Evaluation e{};
    const SwipeResult r = play(board, {4, 0}, {3, 0}, &e);
    ASSERT_EQ(r.kind, SwipeKind::Swapped);
    ASSERT_EQ(r.rounds.size(), 3u);
    EXPECT_TRUE(r.rounds[0].falls.empty());
    EXPECT_EQ(r.rounds[0].cleared.size(), 3u);
    EXPECT_EQ(r.rounds[1].falls.size(), 2u);
    EXPECT_EQ(r.rounds[1].cleared.size(), 3u);
    EXPECT_EQ(e, Evaluation::Won);
}

// A win counts however many moves were used, so it has to be tested before the limit. Without a
// win the board survives one move over the limit: with limit 1, two moves play on and the third
// gives OutOfMoves.
TEST(BoxBoardTest, EvaluationOrderAroundTheLimit) {
    // Limit 1. (3,0) -> (2,0) clears the whole board; (5,0) -> (6,0) clears nothing. Refused upward
    // moves of (3,0) use up moves first.
    const char* text = "2|0_0,1_0,2_1,2_2,3_0|2_0,4_0,5_0|3.0+2.0";
    struct Case {
        int refused;
        bool clears;
        Evaluation expected;
    };
    const Case cases[] = {
        {0, true, Evaluation::Won},         {1, true, Evaluation::Won},     {2, true, Evaluation::Won},
        {5, true, Evaluation::Won},         {0, false, Evaluation::PlayOn}, {1, false, Evaluation::PlayOn},
        {2, false, Evaluation::OutOfMoves},
    };
    for (const Case& c : cases) {
        Board board = boardOf(text);
        // Refused moves raise the count without ending the game, since the verdict comes from
        // settle. Even after five of them the board still accepts the winning touch.
        for (int i = 0; i < c.refused; ++i) play(board, {3, 0}, {3, 1});
        Evaluation e{};
        if (c.clears) {
            play(board, {3, 0}, {2, 0}, &e);
        } else {
            play(board, {5, 0}, {6, 0}, &e);
        }
        EXPECT_EQ(e, c.expected) << c.refused << " " << c.clears;
        EXPECT_EQ(board.finished(), e != Evaluation::PlayOn);
        if (e == Evaluation::OutOfMoves) {
            EXPECT_FALSE(board.touchBegan({3, 0}));
        }
    }
}

// The swipe makes 3 3 3 in columns 1 to 3. Groups 1 and 2 keep two boxes each, too few for a run,
// and the lower number is reported. One of two moves is used, so the limit plays no part.
TEST(BoxBoardTest, StuckReportsTheLowestGroupWithOneOrTwoLeft) {
    // Group 3 vanishes and leaves groups 1 and 2 with two boxes each.
    Board board = boardOf("3|0_0,6_0|5_0,5_1|1_0,2_0,4_0|4.0+3.0_0.0+1.0");
    Evaluation e{};
    play(board, {4, 0}, {3, 0}, &e);
    EXPECT_EQ(e, Evaluation::Stuck);
    EXPECT_EQ(board.stuckGroup(), 1);
    EXPECT_TRUE(board.finished());
    // A lost board can be reset: boxes, move count and the finished state all return to the start.
    EXPECT_TRUE(board.reset());
    EXPECT_FALSE(board.finished());
    EXPECT_EQ(board.movesUsed(), 0);
    EXPECT_EQ(board.value({4, 0}), 3);
}

// The box moves from (5,1) to (6,1) and rests on (6,0). Nothing vanishes, but both groups still
// have three boxes, so the board is not stuck.
TEST(BoxBoardTest, PlayOnWhileEveryGroupCanStillVanish) {
    Board board = boardOf("2|0_0,1_0,3_0|5_0,5_1,6_0|3.0+2.0");
    Evaluation e{};
    play(board, {5, 1}, {6, 1}, &e);
    EXPECT_EQ(e, Evaluation::PlayOn);
    EXPECT_FALSE(board.finished());
}

// With limit 5 the count stays normal up to 5, turns amber at 6 and red at 7. From 8 on the style
// says to leave the colour as it is and not to pulse.
TEST(BoxBoardTest, CountStyles) {
    struct Case {
        int used;
        CountColour colour;
        bool pulse;
    };
    const Case cases[] = {{0, CountColour::Normal, false},
                          {5, CountColour::Normal, false},
                          {6, CountColour::Amber, true},
                          {7, CountColour::Red, true},
                          {8, CountColour::Unchanged, false}};
    for (const Case& c : cases) {
        const CountStyle s = countStyle(c.used, 5);
        EXPECT_EQ(s.colour, c.colour) << c.used;
        EXPECT_EQ(s.pulse, c.pulse) << c.used;
    }
}

TEST(BoxBoardTest, HintModeFollowsTheStepInEitherOrder) {
    Board board = boardOf("2|0_0,1_0,3_0|5_0,5_1,6_0|3.0+2.0_6.0+6.1");
    play(board, {5, 1}, {4, 1});  // a free move before the hint
    // Starting the hint puts the board back to its first position, because the stored steps fit
    // that position alone. The free move above is undone and its count dropped; a second start is
    // turned down while the walk-through runs.
    ASSERT_TRUE(board.startHint());
    EXPECT_FALSE(board.startHint());
    EXPECT_EQ(board.movesUsed(), 0);
    EXPECT_EQ(board.value({5, 1}), 2);
    ASSERT_TRUE(board.hintStep());
    EXPECT_EQ(*board.hintStep(), (Step{{3, 0}, {2, 0}}));

    EXPECT_FALSE(board.touchBegan({0, 0}));  // not a cell of the step
    ASSERT_TRUE(board.touchBegan({3, 0}));
    EXPECT_EQ(board.swipe({3, 1}).kind, SwipeKind::None);  // not the step: free and the touch stays
    EXPECT_EQ(board.movesUsed(), 0);
    // No new touch is needed, as the wrong swipe above left the first one active.
    const SwipeResult r = board.swipe({2, 0});
    EXPECT_TRUE(r.hintStepTaken);
    EXPECT_EQ(board.settle(), Evaluation::PlayOn);
    ASSERT_TRUE(board.hintStep());

    // The second step is stored as 6.0+6.1; (6,1) is empty, so the box at (6,0) is the one to touch
    // and its upward move is refused but still follows the step.
    ASSERT_TRUE(board.touchBegan({6, 0}));
    EXPECT_EQ(board.swipe({6, 1}).kind, SwipeKind::Refused);
    EXPECT_FALSE(board.hintStep());
    // Hint mode outlasts its last step: no step remains to show, but the mode stays on.
    EXPECT_TRUE(board.hintMode());
}

// Both cells of the step hold a box, so touching either one and swiping to the other makes the
// same swap.
TEST(BoxBoardTest, AReversedStepIsAccepted) {
    Board board = boardOf("2|0_0,1_0,2_1|2_0,5_0,6_0|2.0+2.1");
    ASSERT_TRUE(board.startHint());
    ASSERT_TRUE(board.touchBegan({2, 1}));
    EXPECT_TRUE(board.swipe({2, 0}).hintStepTaken);
}

// The first swipe clears group 1. The second drops the box from (5,1) to (6,0), which completes 2
// 2 2 in columns 4 to 6. A won board then refuses reset, hint and touch alike.
TEST(BoxBoardTest, NothingAfterAWin) {
    Board board = boardOf("2|0_0,1_0,3_0|4_0,5_0,5_1|3.0+2.0");
    Evaluation e{};
    play(board, {3, 0}, {2, 0}, &e);
    ASSERT_EQ(e, Evaluation::PlayOn);
    play(board, {5, 1}, {6, 1}, &e);
    ASSERT_EQ(e, Evaluation::Won);
    EXPECT_TRUE(board.won());
    EXPECT_FALSE(board.reset());
    EXPECT_FALSE(board.startHint());
    EXPECT_FALSE(board.touchBegan({0, 0}));
}

TEST(BoxBoardTest, AnEmptyLevelGivesAnEmptyBoard) {
    // The text is rejected by the parser, and a board built from the resulting empty level must
    // still answer every call here without cells to work on.
    Board board(parseLevel("9|", 1));
    EXPECT_TRUE(board.empty());
    EXPECT_FALSE(board.touchBegan({0, 0}));
    EXPECT_FALSE(board.startHint());
    EXPECT_EQ(board.moveLimit(), 0);
}

// The origin is the centre of cell (0,0), and cells are 130 units apart. Seven columns take 910 of
// 1080 units, which leaves 85 on each side, and half a cell more gives 150.
TEST(BoxGeometryTest, OriginByDeviceClassAndCellsTruncatedTowardZero) {
    const Geometry g = Geometry::forScreen(1080, false);
    EXPECT_DOUBLE_EQ(g.originX, 65 + 85);
    EXPECT_DOUBLE_EQ(g.originY, 461);
    EXPECT_DOUBLE_EQ(Geometry::forScreen(1080, true).originY, 658);
    EXPECT_DOUBLE_EQ(g.centreX({6, 8}), 150 + 780);
    EXPECT_DOUBLE_EQ(g.centreY({6, 8}), 461 + 1040);
    struct Case {
        double x, y;
        std::optional<Cell> cell;
    };
    // The cell number is the distance from the outer edge (85, 396) divided by 130 and cut toward
    // zero. So x = -44.9 gives -0.999 and still means column 0, while -45.1 gives -1.0008 and is
    // off the board. On the far side there is no such margin: 995 gives exactly 7, which is off.
    const Case cases[] = {
        {150, 461, Cell{0, 0}},     {85, 396, Cell{0, 0}},      {84.9, 461, Cell{0, 0}},
        {150, 395.9, Cell{0, 0}},   {-44.9, 266.1, Cell{0, 0}}, {-45.1, 461, std::nullopt},
        {150, 265.9, std::nullopt}, {995, 1566, std::nullopt},  {994.9, 1565.9, Cell{6, 8}},
        {281, 592, Cell{1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(g.cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// The angle depends on the direction of the pair and on the screen half its midpoint lies in.
// Columns 4 and 5 have their midpoint at 735, right of 540, so the marker turns by 180.
TEST(BoxGeometryTest, MarkerRotation) {
    const Geometry g = Geometry::forScreen(1080, false);
    EXPECT_DOUBLE_EQ(markerRotation({{0, 0}, {1, 0}}, g, 1080, 1920), 0);
    EXPECT_DOUBLE_EQ(markerRotation({{4, 0}, {5, 0}}, g, 1080, 1920), 180);
    EXPECT_DOUBLE_EQ(markerRotation({{2, 0}, {2, 1}}, g, 1080, 1920), -90);
    EXPECT_DOUBLE_EQ(markerRotation({{2, 7}, {2, 8}}, g, 1080, 1920), 90);
}

}  // namespace
}  // namespace boxdrop
