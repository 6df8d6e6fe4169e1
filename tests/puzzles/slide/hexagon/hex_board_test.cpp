/*
 * Checks the hexagon board through short games on a five-cell level: four cells in a row that two
 * pieces can cover, and one fixed cell. A typical test lifts a piece by its tray position with
 * pickUp, tries places with preview or drop, then reads back occupants, origins and solved. Tray
 * positions count from 0 while tags and occupants count from 1, so position 0 holds the piece with
 * tag 1 here. Hints, reset and the tutorial change which pieces may be lifted, so the order of
 * calls within a test matters. The last tests cover the free functions for tray order, tray layout
 * and row colours.
 */
#include "puzzles/slide/hexagon/hex_board.h"

#include <gtest/gtest.h>

#include <random>

namespace hexagon {
namespace {

// One row of four cells 150 apart: piece 1 on cells 0-1 (anchor at cell 0), piece 2 on cells 2-3
// (anchor at cell 2), and a fixed cell above cell 0.
Level rowLevel() {
    Level l;
    l.cells = {{100, {0, 0}}, {101, {150, 0}}, {200, {300, 0}}, {201, {450, 0}}, {20000, {75, 130}}};
    l.anchors = {{0, 0}, {300, 0}};
    return l;
}

// The second argument lists tags in tray order, so tray position and tag differ by exactly one in
// the tests that use this board.
Board rowBoard() {
    return Board(rowLevel(), {1, 2});
}

// Offsets are relative to the anchor: piece 2 has cells at x 300 and 450 and its anchor at 300, so
// its second offset is 150. The solution holds indices into the level's cell list, not cell tags.
TEST(HexBoardTest, PiecesLayTheirHexagonsAroundTheirAnchors) {
    const Board board = rowBoard();
    ASSERT_EQ(board.pieces().size(), 2u);
    const Piece& p2 = board.pieces()[1];
    EXPECT_EQ(p2.tag, 2);
    ASSERT_EQ(p2.offsets.size(), 2u);
    EXPECT_DOUBLE_EQ(p2.offsets[1].x, 150);
    EXPECT_EQ(p2.solution, (std::vector<int>{2, 3}));
}

// The reach of a hexagon ends between 74 and 74.5. At origin x 74 the two hexagons lie at 74 and
// 224, each 74 from its cell, and both count. At 74.5 the nearest cells are 74.5 and 75.5 away, so
// neither does. At x 450 the first hexagon finds the last cell but the second, at 600, finds
// nothing, which gives one cell and no fit.
TEST(HexBoardTest, PreviewReachAndFixedCells) {
    struct Case {
        Point origin;
        std::size_t cells;
        bool fits;
    };
    const Case cases[] = {
        {{0, 0}, 2, true},      {{74, 0}, 2, true},   {{0, 74}, 2, true},    {{74.5, 0}, 0, false},
        {{150, 0}, 2, true},    {{450, 0}, 1, false}, {{75, 130}, 0, false},  // fixed cell in reach
        {{900, 900}, 0, false},
    };
    for (const Case& c : cases) {
        // A new board for each case keeps one preview from influencing the next.
        Board board = rowBoard();
        ASSERT_TRUE(board.pickUp(0));
        const Preview& p = board.preview(c.origin);
        EXPECT_EQ(p.cells.size(), c.cells) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(p.fits, c.fits) << c.origin.x << "," << c.origin.y;
    }
}

TEST(HexBoardTest, TwoHexagonsNeverShareOneCell) {
    // Piece 1 has two hexagons 10 apart; only one cell lies under both.
    Level l;
    l.cells = {{100, {0, 0}}, {101, {10, 0}}, {200, {600, 0}}};
    l.anchors = {{0, 0}, {600, 0}};
    Board board(l, {1, 2});
    ASSERT_TRUE(board.pickUp(0));
    // The hexagons land at x 600 and 610, both within reach of the single cell at 600. That cell
    // is counted once, so a piece of two hexagons has only one cell and can't fit. The call
    // without an argument reads the stored preview again.
    board.preview({600, 0});
    EXPECT_EQ(board.preview().cells.size(), 1u);
    EXPECT_FALSE(board.preview().fits);
}

TEST(HexBoardTest, DropSnapsOrSendsHome) {
    Board board = rowBoard();
    ASSERT_TRUE(board.pickUp(0));
    // The hexagons at (160, 20) and (310, 20) are about 22 from cells 1 and 2. The drop therefore
    // fits, and the origin snaps by (-10, -20) to put the piece exactly on them.
    const DropResult r = board.drop({160, 20});
    ASSERT_TRUE(r.fits);
    EXPECT_DOUBLE_EQ(r.origin.x, 150);
    EXPECT_DOUBLE_EQ(r.origin.y, 0);
    EXPECT_EQ(board.occupant(1), 1);
    EXPECT_EQ(board.occupant(2), 1);
    EXPECT_EQ(board.held(), -1);

    ASSERT_TRUE(board.pickUp(1));
    EXPECT_FALSE(board.drop({150, 0}).fits);  // on the other piece
    // An empty origin means the piece is back in the tray, which is where a failed drop leaves it.
    EXPECT_FALSE(board.pieces()[1].origin);

    // Lifting a placed piece frees its cells at once.
    ASSERT_TRUE(board.pickUp(0));
    EXPECT_EQ(board.occupant(1), 0);
    EXPECT_TRUE(board.preview({150, 0}).fits);
}

TEST(HexBoardTest, AnyCoveringWins) {
    // Both pieces have the same shape, so they can swap places.
    Board board = rowBoard();
    ASSERT_TRUE(board.pickUp(0));
    ASSERT_TRUE(board.drop({300, 0}).fits);
    EXPECT_FALSE(board.solved());
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({0, 0}).fits);
    EXPECT_TRUE(board.solved());
    // Once solved, the board refuses lifting, hints and reset alike.
    EXPECT_FALSE(board.pickUp(0));
    EXPECT_FALSE(board.hint());
    EXPECT_FALSE(board.reset());
}

TEST(HexBoardTest, HintDisplacesOtherPiecesAndResetKeepsIt) {
    Board board = rowBoard();
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({150, 0}).fits);  // piece 2 on cells 1-2
    // The hint puts piece 1 on cells 0 and 1. Piece 2 holds cells 1 and 2, so the overlap on cell
    // 1 sends it home and frees cell 2 as well. The displaced list holds tray positions, hence 1
    // for the piece with tag 2.
    const auto r = board.hint();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->position, 0);
    EXPECT_EQ(r->displaced, (std::vector<int>{1}));
    EXPECT_TRUE(board.pieces()[0].locked);
    EXPECT_FALSE(board.pieces()[1].origin);
    EXPECT_EQ(board.occupant(0), 1);
    EXPECT_EQ(board.occupant(2), 0);
    EXPECT_FALSE(board.pickUp(0));

    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({300, 0}).fits);
    EXPECT_TRUE(board.solved());
}

TEST(HexBoardTest, ResetSendsUnhintedPiecesHomeAndKeepsHintedOnes) {
    Board board = rowBoard();
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({300, 0}).fits);
    ASSERT_TRUE(board.reset());
    EXPECT_FALSE(board.pieces()[1].origin);
    EXPECT_EQ(board.occupant(2), 0);

    ASSERT_TRUE(board.hint());
    ASSERT_TRUE(board.reset());
    EXPECT_TRUE(board.pieces()[0].origin);
    EXPECT_EQ(board.occupant(0), 1);
    EXPECT_EQ(board.occupant(1), 1);
}

TEST(HexBoardTest, HintsPlaceThePiecesInTagOrderUntilSolved) {
    Level l = rowLevel();
    // Piece 1 now needs cell indices 0, 1 and 5, so its cells are neither adjacent in space nor
    // consecutive in the list. Two hints still solve the board, and a third has nothing to place.
    l.cells.push_back({102, {600, 0}});  // piece 1 has a third cell far from the others
    Board board(l, {1, 2});
    ASSERT_TRUE(board.hint());
    ASSERT_TRUE(board.hint());
    EXPECT_TRUE(board.solved());
    EXPECT_FALSE(board.hint());
}

TEST(HexBoardTest, TutorialTeachesThePiecesInOrderOnTheirOwnCells) {
    Board board(rowLevel(), trayOrder(2, true, [] { return 0; }));
    board.startTutorial();
    // Only the piece at the current tutorial index can be lifted. The index advances on a correct
    // drop, after which the piece just placed is refused too; a wrong drop leaves it where it was.
    EXPECT_FALSE(board.pickUp(1));
    ASSERT_TRUE(board.pickUp(0));
    EXPECT_FALSE(board.drop({300, 0}).fits);  // fits there, but not its own cells
    ASSERT_TRUE(board.pickUp(0));
    ASSERT_TRUE(board.drop({0, 0}).fits);
    EXPECT_EQ(board.tutorialIndex(), 1);
    EXPECT_FALSE(board.pickUp(0));
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({300, 0}).fits);
    EXPECT_TRUE(board.solved());
}

TEST(HexBoardTest, TrayOrderFactorsAndPositions) {
    EXPECT_EQ(trayOrder(4, true, [] { return 0; }), (std::vector<int>{1, 2, 3, 4}));
    std::mt19937 rng(3);
    // The shift drops one bit so that the 32-bit draw fits a non-negative int.
    const auto draw = [&rng] { return static_cast<int>(rng() >> 1); };
    std::vector<int> order = trayOrder(6, false, draw);
    // Sorting removes the random order, so the check is only that each tag appears exactly once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    struct Case {
        int n;
        double factor;
    };
    for (const Case& c :
         {Case{3, 0.44}, Case{5, 0.35}, Case{6, 0.37}, Case{7, 0.36}, Case{8, 0.35}, Case{10, 0.34}}) {
        EXPECT_DOUBLE_EQ(countFactor(c.n), c.factor) << c.n;
    }
    EXPECT_NEAR(0.85 * countFactor(3), 0.374, 1e-12);
    const double w = 1080;
    const double t = 500;
    // Position 2 of 3 comes to 250 + 1080 * 3 / 8 = 655.
    EXPECT_DOUBLE_EQ(trayPosition(2, 3, w, t).x, 250 + w * 3 / 8);
    EXPECT_DOUBLE_EQ(trayPosition(2, 3, w, t).y, t);
    int above = 0;
    for (int i = 0; i < 7; ++i) above += trayPosition(i, 7, w, t).y > t ? 1 : 0;
    EXPECT_EQ(above, 4);
    EXPECT_DOUBLE_EQ(trayPosition(9, 10, w, t).x, 320 + w * 5 / 8.5);
    EXPECT_DOUBLE_EQ(trayPosition(9, 10, w, t).y, t - 90);
}

TEST(HexBoardTest, RowColoursFromTheTopWithATolerance) {
    const std::vector<CellData> cells = {{100, {0, 100}},   {101, {0, 101.5}}, {102, {0, 102.5}},
                                         {20000, {0, 300}}, {103, {0, 300}},   {104, {0, 0}},
                                         {105, {0, -200}}};
    // Kept rows, highest first: 300, 102.5, 100, 0, -200. A cell within 2 of two rows (101.5) takes
    // the lower one, which is coloured last.
    EXPECT_EQ(rowColours(cells), (std::vector<int>{3, 3, 2, 0, 1, 1, 2}));
}

}  // namespace
}  // namespace hexagon
