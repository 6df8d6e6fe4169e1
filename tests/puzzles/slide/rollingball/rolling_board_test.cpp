/*
 * Plays small 4 by 4 boards by selecting a cell and then moving the tile on it one step. Each move
 * reports whether a tile moved and whether the ball's path from the start now reaches the goal.
 * Cells are numbered by column from the bottom left, so cell = 4 * column + row: up and down
 * change the number by 1, left and right by 4. Undo, the hint and the tutorial limits act on the
 * same board state, and a connected board accepts no further play.
 */
#include "puzzles/slide/rollingball/rolling_board.h"

#include <gtest/gtest.h>

#include "tests/puzzles/slide/rollingball/fixtures.h"

namespace rolling {
namespace {

using test::recordsOf;

// Rows are given bottom first, as recordsOf expects. The check is an EXPECT because gtest's ASSERT
// macros return without a value and can't be used in a function that returns a Board.
Board boardOf(const std::vector<std::vector<std::string>>& rows) {
    const Level level = parseLevel(recordsOf(rows), 1);
    EXPECT_FALSE(level.empty());
    return Board(level);
}

// Start (0,0) right, fixed straight (1,0), a gap at (2,0), goal (3,0) facing left; the movable
// straight at (2,1) (cell 9) drops into the gap; a movable vertical straight at (1,2) (cell 6).
const std::vector<std::vector<std::string>> kGap = {
    {"1_2", "3_6", "0", "2_4"}, {"0", "0", "4_6", "0"}, {"0", "4_5", "0", "0"}, {"0", "0", "0", "0"}};

TEST(RollingBoardTest, DragDirections) {
    struct Case {
        double dx, dy;
        std::optional<int> direction;
    };
    // A drag must be longer than 15: exactly 15 gives no direction, 15.1 does. The longer axis
    // wins, so (-30, 29) is left, and a tie such as (20, 20) goes to the vertical.
    const Case cases[] = {{15, 0, std::nullopt}, {15.1, 0, kRight}, {-20, 0, kLeft},
                          {0, 16, kUp},          {0, -16, kDown},   {10, 10, std::nullopt},
                          {20, 20, kUp},         {-20, -20, kDown}, {-30, 29, kLeft}};
    for (const Case& c : cases) EXPECT_EQ(dragDirection(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}

TEST(RollingBoardTest, TilesAreListedColumnMajor) {
    Board board = boardOf(kGap);
    // Empty cells are left out, so a tile's index differs from its cell: the tile on cell 9 has
    // index 3.
    ASSERT_EQ(board.tiles().size(), 5u);
    EXPECT_EQ(board.tiles()[0].cell, 0);
    EXPECT_EQ(board.tiles()[1].cell, 4);
    EXPECT_EQ(board.tiles()[2].cell, 6);
    EXPECT_EQ(board.tiles()[3].cell, 9);
    EXPECT_EQ(board.tiles()[4].cell, 12);
    // Before any connection the path holds just the start cell.
    EXPECT_EQ(board.path(), (std::vector<int>{0}));
}

TEST(RollingBoardTest, TouchKinds) {
    Board board = boardOf(kGap);
    EXPECT_EQ(board.select(0), Touch::Fixed);   // start
    EXPECT_EQ(board.select(4), Touch::Fixed);   // fixed pipe
    EXPECT_EQ(board.select(12), Touch::Fixed);  // goal
    EXPECT_EQ(board.select(1), Touch::None);    // empty
    EXPECT_EQ(board.select(9), Touch::Movable);
}

TEST(RollingBoardTest, RefusedMovesChangeNothing) {
    // Movable straights at (0,1) (cell 1) and (1,1) (cell 5).
    const std::vector<std::vector<std::string>> rows = {
        {"1_2", "3_6", "0", "2_4"}, {"4_5", "4_6", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}};
    struct Case {
        const char* why;
        int cell;
        int direction;
    };
    // From cell 1, right leads to the tile on cell 5, left leaves the board and down hits the
    // start on cell 0. Cell 2 has free space above it, so that move is refused only because there
    // is no tile to move.
    const Case cases[] = {{"into a tile", 1, kRight},
                          {"off the board", 1, kLeft},
                          {"onto the start", 1, kDown},
                          {"a fixed tile", 4, kUp},
                          {"an empty cell", 2, kUp}};
    for (const Case& c : cases) {
        // Each case gets a fresh board, so a change made by one refused move can't hide in the
        // next snapshot.
        Board board = boardOf(rows);
        std::vector<int> before;
        for (int i = 0; i < 16; ++i) before.push_back(board.value(i));
        board.select(c.cell);
        EXPECT_FALSE(board.move(c.direction).moved) << c.why;
        EXPECT_EQ(board.moves(), 0) << c.why;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(board.value(i), before[static_cast<std::size_t>(i)]) << c.why;
        EXPECT_FALSE(board.canUndo());
    }
}

TEST(RollingBoardTest, OneDragMovesOneCell) {
    Board board = boardOf(kGap);
    board.select(6);
    EXPECT_TRUE(board.move(kLeft).moved);
    EXPECT_FALSE(board.move(kLeft).moved);
    EXPECT_EQ(board.moves(), 1);
    // Left takes off one column, so cell 6 becomes 2. The value is the "4_5" of the record written
    // as 405, and it travels with the tile.
    EXPECT_EQ(board.value(2), 405);
    EXPECT_EQ(board.value(6), 0);
}

TEST(RollingBoardTest, TheMoveThatClosesTheGapConnectsAndRollsStraights) {
    Board board = boardOf(kGap);
    board.select(9);
    // Down takes the tile from cell 9 to 8, which completes the bottom row 0, 4, 8, 12. The tile
    // field is the index in the tile list, not a cell.
    const MoveResult r = board.move(kDown);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(r.tile, 3);
    EXPECT_EQ(r.from, 9);
    EXPECT_EQ(r.to, 8);
    EXPECT_TRUE(r.connected);
    EXPECT_EQ(board.moves(), 1);
    EXPECT_EQ(board.path(), (std::vector<int>{0, 4, 8, 12}));
    // The start and the goal take half the time of a straight, since 0.1 is half of 0.2.
    const double times[] = {0.1, 0.2, 0.2, 0.1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(board.segmentTime(i), times[i]);
    // Finished: nothing else moves.
    EXPECT_EQ(board.select(6), Touch::None);
    EXPECT_FALSE(board.move(kLeft).moved);
    EXPECT_FALSE(board.undo());
    EXPECT_FALSE(board.showHint());
}

TEST(RollingBoardTest, StraightThenCurveIntoTheGoal) {
    // Start right, straight, the gap at (2,0) takes a curve from the left turning up into the goal.
    Board board = boardOf(
        {{"1_2", "3_6", "0", "4_10"}, {"0", "0", "2_3", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}});
    // The curve moves from cell 12 to 8, and the path then turns up from 8 to the goal on 9.
    board.select(12);
    ASSERT_TRUE(board.move(kLeft).connected);
    EXPECT_EQ(board.path(), (std::vector<int>{0, 4, 8, 9}));
    // The curve on the third segment takes 0.26, against 0.2 for the straight before it.
    const double times[] = {0.1, 0.2, 0.26, 0.1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(board.segmentTime(i), times[i]);
}

TEST(RollingBoardTest, WalksThatStop) {
    struct Case {
        const char* why;
        std::vector<std::vector<std::string>> rows;
        int cell;
        int direction;
    };
    // In the first two cases the tile from cell 8 lands on cell 4, right beside the start, and its
    // own ports stop the walk. In the last two the moved tile plays no part: the start faces an
    // empty cell or the edge of the board, and the move is there only to get a result.
    const Case cases[] = {
        {"single-port tile that is not the goal",
         {{"1_2", "0", "4_4", "2_4"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
         8,
         kLeft},
        {"port that does not face",
         {{"1_2", "0", "4_5", "2_4"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
         8,
         kLeft},
        {"open end",
         {{"1_2", "0", "3_6", "0"}, {"0", "0", "4_5", "0"}, {"0", "0", "0", "0"}, {"2_4", "0", "0", "0"}},
         9,
         kLeft},
        {"board edge",
         {{"0", "4_6", "0", "1_2"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"2_4", "0", "0", "0"}},
         4,
         kLeft},
    };
    for (const Case& c : cases) {
        Board board = boardOf(c.rows);
        board.select(c.cell);
        const MoveResult r = board.move(c.direction);
        // The move itself must succeed, otherwise a missing connection would say nothing about the
        // walk. A walk that fails leaves only the start in the path.
        EXPECT_TRUE(r.moved) << c.why;
        EXPECT_FALSE(r.connected) << c.why;
        EXPECT_EQ(board.path().size(), 1u) << c.why;
    }
}

TEST(RollingBoardTest, UndoRestoresTheBoardAndTheCount) {
    Board board = boardOf(kGap);
    EXPECT_FALSE(board.canUndo());
    // The tile goes from cell 6 to 2 and then to 1, so there are two steps to take back, and it
    // has to be selected again on its new cell before the second move.
    board.select(6);
    board.move(kLeft);
    board.select(2);
    board.move(kDown);
    EXPECT_EQ(board.moves(), 2);
    EXPECT_EQ(board.value(1), 405);
    auto r = board.undo();
    ASSERT_TRUE(r);
    // The result describes the step back, so from and to are the reverse of the move being undone.
    EXPECT_EQ(r->from, 1);
    EXPECT_EQ(r->to, 2);
    EXPECT_EQ(board.value(2), 405);
    EXPECT_EQ(board.moves(), 1);
    ASSERT_TRUE(board.undo());
    EXPECT_EQ(board.value(6), 405);
    EXPECT_EQ(board.moves(), 0);
    // With the history empty, undo does nothing and returns an empty result.
    EXPECT_FALSE(board.undo());
}

TEST(RollingBoardTest, AnyDragEndsTheHintButUndoDoesNot) {
    Board board = boardOf(kGap);
    board.select(6);
    board.move(kLeft);
    EXPECT_TRUE(board.showHint());
    // A hint already on show isn't shown again, so the second call returns false.
    EXPECT_FALSE(board.showHint());
    board.undo();
    EXPECT_TRUE(board.hintShown());
    // The drag moves nothing, but the attempt alone is enough to end the hint.
    EXPECT_FALSE(board.move(kUp).moved);  // no tile selected
    EXPECT_FALSE(board.hintShown());
}

TEST(RollingBoardTest, TutorialAllowsOnlyTheFirstCellAndDirection) {
    Board board = boardOf(kGap);
    // The limits are a list of cells and a list of directions, and a move has to satisfy both.
    board.setAllowed({9}, {kDown});
    // The limits don't affect what a touch reports: cell 6 is still Movable, and only the move is
    // refused.
    EXPECT_EQ(board.select(6), Touch::Movable);
    EXPECT_FALSE(board.move(kLeft).moved);
    board.select(9);
    EXPECT_FALSE(board.move(kUp).moved);
    // The cell is selected again because the drag in the wrong direction came between.
    board.select(9);
    EXPECT_TRUE(board.move(kDown).connected);
}

TEST(RollingBoardTest, CountColoursAndLayouts) {
    // The first number is compared with the second: up to 5 of 5 is normal, one over is amber and
    // two over is red. From three over the answer is Unchanged, not another colour.
    EXPECT_EQ(countColour(4, 5), CountColour::Normal);
    EXPECT_EQ(countColour(5, 5), CountColour::Normal);
    EXPECT_EQ(countColour(6, 5), CountColour::Amber);
    EXPECT_EQ(countColour(7, 5), CountColour::Red);
    EXPECT_EQ(countColour(8, 5), CountColour::Unchanged);
    struct Case {
        int size;
        double scale, cell;
    };
    // In these three sizes the cell is 200 times the scale plus 4, for example 200 * 0.8 + 4 =
    // 164. The board is centred on the 1080 by 1920 screen: for size 5 half the board is 410, so
    // the origin is at 130, 550.
    for (const Case& c : {Case{4, 1.0, 204}, Case{5, 0.8, 164}, Case{6, 0.65, 134}}) {
        const Layout l = Layout::forBoard(c.size, 1080, 1920);
        EXPECT_DOUBLE_EQ(l.tileScale, c.scale);
        EXPECT_DOUBLE_EQ(l.cell, c.cell);
        EXPECT_DOUBLE_EQ(l.originX, 540 - c.size * c.cell / 2);
        EXPECT_DOUBLE_EQ(l.originY, 960 - c.size * c.cell / 2);
    }
}

}  // namespace
}  // namespace rolling
