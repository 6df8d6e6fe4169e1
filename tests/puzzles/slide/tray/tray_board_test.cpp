// The piece tray through a fit test of its own: the finger lookup, the tray order, the tutorial's
// flags and a hint that has nothing to place. The hexagon and tangram tests run the same tray
// through the two games' fit tests.
#include "puzzles/slide/tray/tray_board.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tray {
namespace {

// Every unit takes the free cell at exactly its own position.
Preview exactFit(const Board& board, const Piece& piece, Point origin) {
    Preview p;
    for (const Point& o : piece.offsets) {
        for (std::size_t i = 0; i < board.cells().size(); ++i) {
            const Point c = board.cells()[i].pos;
            if (board.occupant(static_cast<int>(i)) == 0 && c.x == origin.x + o.x && c.y == origin.y + o.y) {
                p.cells.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    p.fits = p.cells.size() == piece.offsets.size();
    return p;
}

// Three one-cell pieces in a row, 100 apart, anchors on their cells.
Board rowBoard(const std::vector<int>& order = {1, 2, 3}) {
    return Board({{{0, 0}, 1}, {{100, 0}, 2}, {{200, 0}, 3}}, {{0, 0}, {100, 0}, {200, 0}}, order, &exactFit,
                 10);
}

TEST(TrayBoardTest, TrayTagsMustBeOneToNOnceEach) {
    EXPECT_FALSE(rowBoard().empty());
    for (const std::vector<int>& bad : {std::vector<int>{1, 2}, {1, 2, 2}, {0, 1, 2}, {1, 2, 4}})
        EXPECT_TRUE(rowBoard(bad).empty()) << bad.size();
}

TEST(TrayBoardTest, TheFingerFindsTheFirstUnlockedPieceWithinTheRadius) {
    Board board = rowBoard();
    const std::vector<std::vector<Point>> units = {{{0, 0}}, {{10, 0}}, {{500, 0}}};
    EXPECT_EQ(board.pieceAt(units, {5, 0}, 88), 0);      // both in reach: the earlier one
    EXPECT_EQ(board.pieceAt(units, {98, 0}, 88), 1);     // 88 from piece 1
    EXPECT_EQ(board.pieceAt(units, {98.5, 0}, 88), -1);  // 88.5
    board.startTutorial();
    EXPECT_EQ(board.pieceAt(units, {10, 0}, 0), -1);  // piece 1 waits its turn
    EXPECT_EQ(board.pieceAt(units, {0, 0}, 0), 0);
    ASSERT_TRUE(board.pickUp(0));
    EXPECT_EQ(board.pieceAt(units, {0, 0}, 88), -1);  // a piece is held
}

TEST(TrayBoardTest, TrayOrderSwapsWithTheDrawsGiven) {
    std::vector<int> draws = {1, 0, 7};  // i = 1: j = 1; i = 2: j = 0; i = 3: j = 3
    std::size_t next = 0;
    const auto draw = [&] { return draws[next++ % draws.size()]; };
    EXPECT_EQ(trayOrder(4, false, draw), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(trayOrder(4, true, draw), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(trayOrder(0, false, draw).empty());
}

TEST(TrayBoardTest, TheTutorialSaysWhenItMovesOnAndWhenItEnds) {
    Board board = rowBoard();
    board.startTutorial();
    ASSERT_TRUE(board.pickUp(0));
    DropResult r = board.drop({0, 0});
    EXPECT_TRUE(r.fits && r.tutorialAdvanced && !r.tutorialFinished);
    ASSERT_TRUE(board.pickUp(1));
    EXPECT_FALSE(board.drop({200, 0}).fits);  // a free place, but not its own
    ASSERT_TRUE(board.pickUp(1));
    EXPECT_TRUE(board.drop({100, 0}).tutorialAdvanced);
    ASSERT_TRUE(board.pickUp(2));
    r = board.drop({200, 0});
    EXPECT_TRUE(r.fits && !r.tutorialAdvanced && r.tutorialFinished);
    EXPECT_TRUE(board.solved());
}

TEST(TrayBoardTest, SkippingTheTeachingUnlocksEveryPiece) {
    Board board = rowBoard();
    board.startTutorial();
    board.skipTeaching();
    EXPECT_FALSE(board.tutorial());
    EXPECT_TRUE(
        std::none_of(board.pieces().begin(), board.pieces().end(), [](const Piece& p) { return p.locked; }));
    ASSERT_TRUE(board.pickUp(2));
    EXPECT_TRUE(board.drop({0, 0}).fits);
}

TEST(TrayBoardTest, FixedCellsAreNeitherPiecesNorNeededToWin) {
    Board board({{{0, 0}, 1}, {{50, 0}, 0, true}}, {{0, 0}}, {1}, &exactFit, 10);
    EXPECT_EQ(board.pieces()[0].solution, (std::vector<int>{0}));
    ASSERT_TRUE(board.hint());
    EXPECT_TRUE(board.solved());
}

}  // namespace
}  // namespace tray
