/*
 * Drives the sliding board through press, move and release on boards drawn as text, top row first,
 * where 0 is a free cell, 1 the target and other numbers the remaining blocks. A press lifts a
 * block out of the grid, moves shift its position in units, and a release snaps it to a cell and
 * writes its id back. The target is the exception: once its way is clear it leaves during a move,
 * without a release. Tutorial and hint modes run the same path but restrict which block may be
 * taken. On the 4x4 pictures cells are 200 units wide with centres at 100, 300, 500 and 700, which
 * is where the expected numbers come from.
 */
#include "puzzles/slide/sliding/sliding_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/puzzles/slide/sliding/fixtures.h"

namespace sliding {
namespace {

using test::boardFromPicture;
using test::Finger;
using test::indexOf;

// Finds a block by the number used in the picture, because the list is addressed by position. The
// id must be on the board.
const Block& blockOf(const Board& board, int id) {
    return board.blocks()[static_cast<std::size_t>(indexOf(board, id))];
}

// The board is centred in the 1000-unit area: six cells of 132 make 792, which leaves 104 on each
// side, while four of 200 and five of 160 both make 800 and leave 100.
TEST(HRGeometryTest, ScaleAndCellFollowTheBoardSize) {
    struct Case {
        int n;
        float scale;
        float cell;
        float origin;
    };
    for (const Case& c : {Case{4, 1.0f, 200, 100}, Case{5, 0.8f, 160, 100}, Case{6, 0.66f, 132, 104}}) {
        const Geometry g = Geometry::forBoard(c.n, 1000, 1000);
        EXPECT_FLOAT_EQ(g.scale, c.scale) << c.n;
        EXPECT_FLOAT_EQ(g.cell, c.cell) << c.n;
        EXPECT_FLOAT_EQ(g.originX, c.origin) << c.n;
        EXPECT_FLOAT_EQ(g.originY, c.origin) << c.n;
        EXPECT_FLOAT_EQ(g.minY(), c.origin + c.cell / 2) << c.n;
        // The argument acts as a column and not as a block length: the expected value is the
        // centre of column 2 on all three board sizes.
        EXPECT_FLOAT_EQ(g.maxX(2), c.origin + c.cell / 2 + 2 * c.cell) << c.n;
    }
}

// A block's position is the centre of its lowest or leftmost cell, not of the whole block. Block 2
// fills rows 2 and 3, so its y is 500, the centre of row 2. The goal column is 2 because a target
// of two cells ends flush with the right edge there.
TEST(HRBoardTest, BlocksStartOnTheCentreOfTheirFirstCell) {
    const Board board = boardFromPicture({"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"});
    EXPECT_FLOAT_EQ(blockOf(board, 1).x, 100);
    EXPECT_FLOAT_EQ(blockOf(board, 1).y, 500);
    EXPECT_FLOAT_EQ(blockOf(board, 2).x, 500);
    EXPECT_FLOAT_EQ(blockOf(board, 2).y, 500);
    EXPECT_EQ(board.goalColumn(), 2);
    EXPECT_EQ(board.goalRow(), 2);
}

// A vertical block V (id 2) in column 0, rows 0-1, under a block in row 3.
const std::vector<std::string> kColumn = {"3 3 0 0", "0 0 0 0", "2 1 1 0", "2 0 0 0"};

// One event moves a block by at most 195 of the 200 units in a cell. The top edge of block 2 goes
// from 400 to 595 and stays inside free row 2. The drag of -300 shows the other limit: the block
// already rests on the bottom edge and does not move.
TEST(HRBoardTest, AFastDragMovesLessThanOneCellPerEvent) {
    struct Case {
        float dy;
        float moved;
    };
    // 200 is a whole cell: clamped too, so the edge test never looks past the next cell.
    for (const Case& c : {Case{300, 195}, Case{200, 195}, Case{120, 120}, Case{-300, 0}}) {
        Board board = boardFromPicture(kColumn);
        Finger f{board};
        ASSERT_TRUE(f.down(2));
        f.move(0, c.dy);
        EXPECT_FLOAT_EQ(blockOf(board, 2).y, 100 + c.moved) << c.dy;
    }
}

// The top edge of block 2 already touches row 2, so the step, even when cut to 195, would enter
// block 3. It is refused outright, and the free row 3 beyond makes no difference. The release must
// still put the lifted block back in its old cells.
TEST(HRBoardTest, AWholeCellStepCannotJumpACrossingBlock) {
    // V (id 2) rows 0-1 in column 0; block 3 sits in row 2 of column 0; row 3 is free.
    Board board = boardFromPicture({"0 0 0 0", "3 3 1 1", "2 0 0 0", "2 0 0 0"});
    Finger f{board};
    ASSERT_TRUE(f.down(2));
    f.move(0, 200);
    EXPECT_FLOAT_EQ(blockOf(board, 2).y, 100);
    const Release r = f.up();
    EXPECT_TRUE(r.released);
    EXPECT_EQ(board.cell(0, 0), 2);
    EXPECT_EQ(board.cell(1, 0), 2);
    EXPECT_EQ(board.cell(2, 0), 3);
}

// The larger component of a move decides its direction, and a move across the block's axis is
// dropped whole: (-150, 20) does not even give the 20 units upwards. In each case x stays at 100,
// so a block cannot drift out of its column.
TEST(HRBoardTest, DragsFollowOnlyTheBlocksAxis) {
    struct Case {
        float dx;
        float dy;
        float x;
        float y;
    };
    // Horizontal drags do not move a vertical block; a diagonal or a tie moves it vertically.
    for (const Case& c :
         {Case{150, 0, 100, 100}, Case{-150, 20, 100, 100}, Case{40, 90, 100, 190}, Case{60, 60, 100, 160}}) {
        Board board = boardFromPicture(kColumn);
        Finger f{board};
        ASSERT_TRUE(f.down(2));
        f.move(c.dx, c.dy);
        EXPECT_FLOAT_EQ(blockOf(board, 2).x, c.x) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(blockOf(board, 2).y, c.y) << c.dx << "," << c.dy;
    }
}

// Twelve moves ask for 360 units. Six are accepted and bring the top edge to 580; the seventh
// would reach 610, inside row 3, and is refused instead of being shortened to fit.
TEST(HRBoardTest, ABlockStopsAgainstAnotherAndSnapsToTheCellOfItsFirstCentre) {
    Board board = boardFromPicture(kColumn);
    Finger f{board};
    ASSERT_TRUE(f.down(2));
    // The held block's own cells have to read as free, or it would block its own movement.
    EXPECT_EQ(board.cell(0, 0), 0);  // lifted while dragged
    for (int k = 0; k < 12; ++k) f.move(0, 30);
    // The top edge may not enter row 3: it stops at the last position inside row 2.
    EXPECT_FLOAT_EQ(blockOf(board, 2).y, 100 + 180);
    // The first cell's centre is at 280, inside row 1 (200 to 400), so the block settles at 300
    // and fills rows 1 and 2.
    const Release r = f.up();
    EXPECT_TRUE(r.released);
    EXPECT_EQ(blockOf(board, 2).row, 1);
    EXPECT_FLOAT_EQ(blockOf(board, 2).y, 300);
    EXPECT_EQ(board.cell(1, 0), 2);
    EXPECT_EQ(board.cell(2, 0), 2);
    EXPECT_EQ(board.cell(0, 0), 0);
}

// The centre starts at 100: a drag of 99 leaves it at 199 in row 0, while 100 puts it exactly on
// the line at 200, which belongs to the upper row.
TEST(HRBoardTest, SnapPicksTheCellHoldingTheFirstCellCentre) {
    struct Case {
        float dy;
        int row;
    };
    for (const Case& c : {Case{99, 0}, Case{100, 1}, Case{150, 1}}) {
        Board board = boardFromPicture({"0 0 0 0", "0 0 0 0", "2 1 1 0", "2 0 0 0"});
        Finger f{board};
        ASSERT_TRUE(f.down(2));
        f.move(0, c.dy);
        f.up();
        EXPECT_EQ(blockOf(board, 2).row, c.row) << c.dy;
    }
}

// Steps of 150 stay below the limit for one event, so only the edge acts here. The third step
// would reach 550 and is cut to 500, the last place where both cells fit. This differs from
// meeting a block, where the step is refused and x would have stayed at 400.
TEST(HRBoardTest, DraggingPastTheEdgeClampsToTheEdge) {
    Board board = boardFromPicture({"0 0 0 0", "0 0 0 0", "0 1 1 0", "2 2 0 0"});
    Finger f{board};
    ASSERT_TRUE(f.down(2));
    f.move(150, 0);
    f.move(150, 0);
    f.move(150, 0);
    EXPECT_FLOAT_EQ(blockOf(board, 2).x, 500);
    f.move(-190, 0);
    f.move(-190, 0);
    f.move(-190, 0);
    EXPECT_FLOAT_EQ(blockOf(board, 2).x, 100);
}

// Columns 2 and 3 are free, so a drag of 3 units is enough and the player need not pull the target
// all the way. From then on the board is busy: it drops the selection and refuses presses and
// hints.
TEST(HRBoardTest, TheTargetLeavesAtOnceWhenItsWayIsFree) {
    Board board = boardFromPicture({"0 0 0 0", "0 0 0 0", "1 1 0 0", "0 0 0 0"});
    Finger f{board};
    ASSERT_TRUE(f.down(1));
    EXPECT_EQ(f.move(3, 0), MoveResult::TargetLeaves);
    EXPECT_TRUE(board.leaving());
    EXPECT_TRUE(board.busy());
    EXPECT_EQ(board.selected(), -1);
    EXPECT_FALSE(f.up().released);
    EXPECT_FALSE(board.touchBegan(300, 100));
    EXPECT_FALSE(board.canHint());
    // False means that no tutorial ended with this win; the tutorial test below gets true. The
    // call also turns leaving into won, and the board stays busy afterwards.
    EXPECT_FALSE(board.finishWin());
    EXPECT_TRUE(board.won());
    EXPECT_FALSE(board.leaving());
    EXPECT_TRUE(board.busy());
}

// Block 2 stands in column 3 of the target's row, so the way out is shut. The right edge goes from
// 400 to 550 in three steps; the fourth would put it at 600, where column 3 begins, and is
// refused. The x of 250 lies in column 1, hence the final column.
TEST(HRBoardTest, ABlockedTargetMovesOnlyIntoFreeCells) {
    Board board = boardFromPicture({"0 0 0 0", "0 0 0 2", "1 1 0 2", "0 0 0 0"});
    Finger f{board};
    ASSERT_TRUE(f.down(1));
    for (int k = 0; k < 10; ++k) EXPECT_NE(f.move(50, 0), MoveResult::TargetLeaves);
    // A right edge exactly on the boundary of the occupied cell counts as entering it.
    EXPECT_FLOAT_EQ(blockOf(board, 1).x, 250);
    f.up();
    EXPECT_EQ(blockOf(board, 1).column, 1);
}

// Standing on the goal column is not a win by itself. The drag to the right is still what starts
// the exit.
TEST(HRBoardTest, TheTargetAtItsGoalColumnStillLeavesWhenDraggedRight) {
    Board board = boardFromPicture({"0 0 0 0", "0 0 0 0", "0 0 1 1", "0 0 0 0"});
    Finger f{board};
    ASSERT_TRUE(f.down(1));
    EXPECT_EQ(f.move(20, 0), MoveResult::TargetLeaves);
}

// A claimed press does not mean that a block is held. Callers have to tell the two apart by
// `selected`, and the moves and release that follow must be harmless.
TEST(HRBoardTest, AReleaseWithNothingSelectedDoesNothing) {
    Board board = boardFromPicture({"0 0 0 0", "0 0 0 0", "1 1 0 0", "0 0 0 0"});
    EXPECT_TRUE(board.touchBegan(700, 700));  // an empty cell: claimed, nothing selected
    EXPECT_EQ(board.touchMoved(650, 700), MoveResult::None);
    EXPECT_FALSE(board.release().released);
}

// The lifted block exists only as the selection until its release. If a second press replaced that
// selection, block 2 would never be written back to the grid, so the press is refused and the
// first finger keeps its block.
TEST(HRBoardTest, ASecondFingerCannotTakeAnotherBlock) {
    Board board = boardFromPicture(kColumn);
    Finger f{board};
    ASSERT_TRUE(f.down(2));
    EXPECT_FALSE(board.touchBegan(100, 700));  // block 3 while block 2 is held
    EXPECT_EQ(board.selected(), indexOf(board, 2));
    f.up();
    EXPECT_EQ(board.cell(0, 0), 2);
    EXPECT_EQ(board.cell(3, 0), 3);
}

// The lock stops presses and hints alike and can be undone. The last check shows a separate reason
// to refuse a hint: the held block is missing from the grid at that moment.
TEST(HRBoardTest, LockedBoardRefusesTouches) {
    Board board = boardFromPicture(kColumn);
    board.setLocked(true);
    EXPECT_FALSE(board.touchBegan(100, 100));
    EXPECT_FALSE(board.canHint());
    board.setLocked(false);
    EXPECT_TRUE(board.touchBegan(100, 100));
    EXPECT_FALSE(board.canHint());  // a block is held
}

// A board built without a level has to answer every query and input. Even `cell(0, 0)`, which lies
// outside a board of size 0, reads as free.
TEST(HRBoardTest, AnEmptyBoardHasNothingToPlay) {
    Board board;
    EXPECT_TRUE(board.empty());
    EXPECT_FALSE(board.hasTarget());
    EXPECT_FALSE(board.canHint());
    EXPECT_EQ(board.cell(0, 0), 0);
    board.touchBegan(10, 10);
    EXPECT_EQ(board.moveBlock(kUp, 10), MoveResult::None);
    EXPECT_FALSE(board.release().released);
}

TEST(HRBoardTest, ALevelWithoutRecordsAfterAnotherLevelBuildsNothing) {
    // Each level is parsed into a fresh value: nothing of the previous board's size or counts stays.
    Board before = boardFromPicture({"0 0 0 0 0", "0 0 0 0 0", "1 1 0 0 0", "0 0 0 0 0", "0 0 0 0 0"});
    ASSERT_EQ(before.size(), 5);
    // No records give a level of size 0, and the geometry made from that size must work as well.
    const Level none = parseLevel(RecordRows{}, 12);
    const Board after(none, Geometry::forBoard(none.n, 800, 800));
    EXPECT_TRUE(after.empty());
    EXPECT_TRUE(after.blocks().empty());
    EXPECT_EQ(after.geometry().n, 0);
    EXPECT_EQ(after.solverStart().blocks.size(), 0u);
    // A level whose size does not match the geometry it is given is not built either.
    const Level five = parseLevel(
        test::rowsFromPicture({"0 0 0 0 0", "0 0 0 0 0", "1 1 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}), 3);
    // Positions would be computed with the wrong cell size if a level of 5 were laid out on a grid
    // of 6, so the constructor leaves the board empty.
    EXPECT_TRUE(Board(five, Geometry::forBoard(6, 800, 800)).empty());
}

// Every cell a dragged block overlaps must be free and on the board.
void expectDragInFreeCells(const Board& board) {
    // Nothing is held after a press on a free cell or once the target leaves, so there is nothing
    // to check.
    if (board.selected() < 0) return;
    const Block& b = board.blocks()[static_cast<std::size_t>(board.selected())];
    const Geometry& g = board.geometry();
    // Edges are measured in cells from the board's origin. The half is taken off because the
    // position is a centre: with 200-unit cells from 0, y = 280 gives lo = 0.9, and a length of 2
    // gives hi = 2.9.
    const double lo = (b.axis == kAxisUpDown ? b.y - g.originY : b.x - g.originX) / g.cell - 0.5;
    const double hi = lo + b.length;
    // Rounding outwards takes in partly covered cells: 0.9 to 2.9 checks cells 0, 1 and 2, while a
    // block resting exactly on 1 to 3 checks only 1 and 2. The held block was lifted, so its own
    // cells do not count against it.
    for (int k = static_cast<int>(std::floor(lo)); k < static_cast<int>(std::ceil(hi)); ++k) {
        ASSERT_GE(k, 0);
        ASSERT_LT(k, board.size());
        const int row = b.axis == kAxisUpDown ? k : b.row;
        const int column = b.axis == kAxisUpDown ? b.column : k;
        ASSERT_EQ(board.cell(row, column), 0)
            << "block " << b.id << " overlaps (" << row << ", " << column << ")";
    }
}

// At rest every block covers exactly its own cells, at its cell centres, and nothing else is covered.
void expectGridMatchesBlocks(const Board& board) {
    // Checking the cells of each block finds missing ids but not stale ones left behind. Comparing
    // the number of covered cells with the sum of the lengths catches those.
    int covered = 0;
    for (int r = 0; r < board.size(); ++r) {
        for (int c = 0; c < board.size(); ++c) covered += board.cell(r, c) != 0 ? 1 : 0;
    }
    int lengths = 0;
    for (const Block& b : board.blocks()) {
        lengths += b.length;
        for (int k = 0; k < b.length; ++k) {
            const int row = b.axis == kAxisUpDown ? b.row + k : b.row;
            const int column = b.axis == kAxisUpDown ? b.column : b.column + k;
            ASSERT_EQ(board.cell(row, column), b.id);
        }
        ASSERT_FLOAT_EQ(b.x, board.geometry().centreX(b.column));
        ASSERT_FLOAT_EQ(b.y, board.geometry().centreY(b.row));
    }
    ASSERT_EQ(covered, lengths);
}

// Plays long random sequences on one board, so damage done by one drag is still there to be found
// by later checks.
TEST(HRBoardTest, RandomDragsNeverOverlapBlocksOrCorruptTheGrid) {
    const std::vector<std::vector<std::string>> pictures = {
        kColumn,
        {"0 0 3 0 0", "1 1 3 2 0", "0 0 0 2 0", "4 4 0 0 0", "0 0 5 5 0"},
        {"9 0 0 5 5 12", "9 0 3 3 3 12", "1 1 8 6 2 10", "4 4 8 6 2 10", "0 0 0 11 7 7", "0 0 0 11 13 13"},
    };
    // The fixed seed repeats the same drags on each run, so a failure can be reproduced.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> delta(-320, 320);
    for (const auto& picture : pictures) {
        Board board = boardFromPicture(picture);
        const float side = board.geometry().cell * static_cast<float>(board.size());
        std::uniform_real_distribution<float> at(0, side);
        for (int drag = 0; drag < 3000; ++drag) {
            float x = board.geometry().originX + at(rng);
            float y = board.geometry().originY + at(rng);
            board.touchBegan(x, y);
            bool left = false;
            for (int k = 0; k < 6 && !left; ++k) {
                // The damped axis alternates: even steps are mainly horizontal and odd ones mainly
                // vertical, so blocks of both kinds get moves along their own axis.
                x += delta(rng) * (k % 2 ? 0.2f : 1.0f);
                y += delta(rng) * (k % 2 ? 1.0f : 0.2f);
                left = board.touchMoved(x, y) == MoveResult::TargetLeaves;
                expectDragInFreeCells(board);
            }
            if (left) {
                // A board whose target has left refuses further presses, so the run goes on with a
                // fresh copy. The grid check is skipped for that drag.
                board = boardFromPicture(picture);
                continue;
            }
            board.release();
            expectGridMatchesBlocks(board);
            // A failed assertion in a helper ends only the helper. Without this test the loops
            // would carry on and repeat the same failure thousands of times.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Tutorial board: the vertical block 2 must go down to row 0 to free the target's row 2.
const std::vector<std::string> kTutorial = {"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"};

// The lesson has two steps. Eight moves of -50 bring block 2 from y = 500 to 100, which is row 0,
// and the release there advances the count. The permitted block then switches to the target, so
// block 2 is refused from that point.
TEST(HRTutorialTest, OnlyTheVerticalBlockThenOnlyTheTarget) {
    Board board = boardFromPicture(kTutorial);
    board.setTeaching(true);
    ASSERT_TRUE(board.teaching());
    EXPECT_EQ(board.tutorialFingerBlocks(), (std::vector<int>{indexOf(board, 2)}));
    Finger f{board};
    EXPECT_FALSE(f.down(1));
    ASSERT_TRUE(f.down(2));
    for (int k = 0; k < 8; ++k) f.move(0, -50);
    const Release r = f.up();
    EXPECT_TRUE(r.released);
    EXPECT_TRUE(r.tutorialAdvanced);
    EXPECT_EQ(board.tutorialSteps(), 1);
    EXPECT_EQ(board.tutorialFingerBlocks(), (std::vector<int>{indexOf(board, 1)}));
    EXPECT_FALSE(f.down(2));
    ASSERT_TRUE(f.down(1));
    EXPECT_EQ(f.move(10, 0), MoveResult::TargetLeaves);
    // True reports that the win ended the tutorial, and teaching is off afterwards.
    EXPECT_TRUE(board.finishWin());
    EXPECT_FALSE(board.teaching());
}

// A drag of -150 leaves the centre at 350, in row 1, where an ordinary release would settle. The
// tutorial accepts only row 0, so the block returns to row 2 and the step count stays at 0; the
// grid must show the old cells again and not row 1.
TEST(HRTutorialTest, ABlockReleasedOffRowZeroGoesBackWhereItWasTaken) {
    Board board = boardFromPicture(kTutorial);
    board.setTeaching(true);
    Finger f{board};
    ASSERT_TRUE(f.down(2));
    f.move(0, -150);  // its centre now lies in row 1
    const Release r = f.up();
    EXPECT_TRUE(r.tutorialReturned);
    EXPECT_FALSE(r.tutorialAdvanced);
    EXPECT_EQ(board.tutorialSteps(), 0);
    EXPECT_EQ(blockOf(board, 2).row, 2);
    EXPECT_FLOAT_EQ(blockOf(board, 2).y, 500);
    EXPECT_EQ(board.cell(2, 2), 2);
    EXPECT_EQ(board.cell(3, 2), 2);
    EXPECT_EQ(board.cell(1, 2), 0);
}

// The lesson needs a vertical block to move out of the way, so the request is ignored on a board
// that has none. Without a request teaching stays off, and the target can be taken first.
TEST(HRTutorialTest, NoTeachingWithoutAVerticalBlockOrOnAFreshBoard) {
    Board flat = boardFromPicture({"0 0 0 0", "1 1 0 0", "0 0 0 0", "2 2 0 0"});
    flat.setTeaching(true);
    EXPECT_FALSE(flat.teaching());
    EXPECT_TRUE(flat.tutorialFingerBlocks().empty());
    Board fresh = boardFromPicture(kTutorial);
    EXPECT_FALSE(fresh.teaching());
    EXPECT_EQ(fresh.tutorialSteps(), 0);
    Finger f{fresh};
    EXPECT_TRUE(f.down(1));
}

// Hint chain on a board solved by block 3 left, block 2 down, then the target.
const std::vector<std::string> kChain = {"0 0 0 0", "0 1 1 2", "0 0 0 2", "0 0 3 3"};

// A hint step holds block, direction and number of cells; a ghost holds block, row, column and
// direction. Block 3 starts at column 2 and goes 2 left, so its ghost stands at column 0. Block 2
// goes from row 1 to row 0, and the target from column 1 to 2. The arrow belongs to the first
// step, and no new hint can be asked for while ghosts are up.
TEST(HRHintTest, GhostsStandAtEachStepsDestination) {
    Board board = boardFromPicture(kChain);
    ASSERT_TRUE(board.canHint());
    board.showHint({{3, kLeft, 2}, {2, kDown, 1}, {1, kRight, 1}});
    ASSERT_EQ(board.ghosts().size(), 3u);
    EXPECT_EQ(board.ghosts()[0], (Ghost{3, 0, 0, kLeft}));
    EXPECT_EQ(board.ghosts()[1], (Ghost{2, 0, 3, kDown}));
    EXPECT_EQ(board.ghosts()[2], (Ghost{1, 2, 2, kRight}));
    EXPECT_EQ(board.arrowBlock(), indexOf(board, 3));
    EXPECT_FALSE(board.canHint());
}

// Block 2 is part of the chain, but its turn comes only after block 3. The press is claimed so
// that it goes nowhere else, yet the block remains in the grid.
TEST(HRHintTest, OnlyTheHintedBlockMoves) {
    Board board = boardFromPicture(kChain);
    board.showHint({{3, kLeft, 2}, {2, kDown, 1}, {1, kRight, 1}});
    Finger f{board};
    EXPECT_TRUE(f.down(2));  // claimed, but nothing is taken
    EXPECT_EQ(board.selected(), -1);
    EXPECT_EQ(f.move(0, -100), MoveResult::None);
    EXPECT_FALSE(f.up().released);
    EXPECT_EQ(board.cell(2, 3), 2);
}

// Plays one chain through the three possible answers to a release: short of the ghost, advanced to
// the next step, and ended.
TEST(HRHintTest, FollowUpAfterEachRelease) {
    Board board = boardFromPicture(kChain);
    board.showHint({{3, kLeft, 2}, {2, kDown, 1}, {1, kRight, 1}});
    Finger f{board};

    ASSERT_TRUE(f.down(3));
    f.move(-100, 0);
    f.move(-100, 0);
    // The block went from x = 500 to 300, which is column 1, while its ghost stands at column 0.
    // The step stays open and the arrow still points left.
    Release r = f.up();  // one cell short
    EXPECT_EQ(r.followUp, HintFollowUp::Short);
    EXPECT_EQ(r.arrowDirection, kLeft);
    EXPECT_EQ(board.ghosts().size(), 3u);

    ASSERT_TRUE(f.down(3));
    f.move(-150, 0);
    f.move(-150, 0);
    // From 300 the two moves ask for 0, and the edge stops the block at 100, column 0. The arrow
    // passes to block 2 and takes the direction of that step.
    r = f.up();  // reaches its ghost at the left edge
    EXPECT_EQ(r.followUp, HintFollowUp::Advanced);
    EXPECT_EQ(r.arrowDirection, kDown);
    EXPECT_EQ(board.arrowBlock(), indexOf(board, 2));

    ASSERT_TRUE(f.down(2));
    f.move(0, -100);
    f.move(0, -100);
    f.move(0, -100);
    f.move(0, -100);
    r = f.up();
    // Two ghosts were left: reaching the first one ends the chain; the target's way is free.
    EXPECT_EQ(r.followUp, HintFollowUp::Ended);
    EXPECT_FALSE(board.hintShowing());
    EXPECT_EQ(board.arrowBlock(), -1);
    ASSERT_TRUE(f.down(1));
    EXPECT_EQ(f.move(5, 0), MoveResult::TargetLeaves);
}

// Block 3 lies directly under block 2, so neither downward drag moves it and it is released in row
// 1. The arrow must follow the ghost's side and not the drag: in the second case the finger went
// down while the ghost is in row 2, so it points up.
TEST(HRHintTest, AVerticalBlockShortOfItsGhostPointsTowardsIt) {
    struct Case {
        HintStep step;
        float dy;
        int direction;
    };
    for (const Case& c : {Case{{2, kDown, 1}, -60, kDown}, Case{{2, kUp, 1}, -100, kUp}}) {
        Board board = boardFromPicture(kChain);
        board.showHint({c.step, {1, kRight, 1}});
        Finger f{board};
        ASSERT_TRUE(f.down(2));
        f.move(0, c.dy);
        const Release r = f.up();
        EXPECT_EQ(r.followUp, HintFollowUp::Short) << c.step.direction;
        EXPECT_EQ(r.arrowDirection, c.direction) << c.step.direction;
        EXPECT_EQ(board.ghosts().size(), 2u);
    }
}

}  // namespace
}  // namespace sliding
