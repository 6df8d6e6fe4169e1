/*
 * Checks the tangram rules on small hand-made levels: which cells a held piece would cover, when a
 * drop is accepted, and what hints, resets and the tutorial do to a board. A board test builds a
 * Level of cells and anchors, makes a Board from it with a tray order, and picks a piece up before
 * it previews or drops it. pickUp and pieces() go by tray position, while occupant and
 * anchorPosition go by piece tag, so position 0 is tag 1 here.
 */
#include "puzzles/slide/tangram/tangram_board.h"

#include <gtest/gtest.h>

namespace tangram {
namespace {

// Two pieces of the same shape side by side: each is a rotation-0 and a rotation-90 triangle.
// Board scale 1 and the board node at (0, 0), so world and board units agree.
Level pairLevel() {
    // The hundreds of a cell's tag give its piece, so 201 is a triangle of piece 2. (340, 40) -
    // (300, 0) equals (40, 40) - (0, 0), which is what makes the two pieces interchangeable.
    Level l;
    l.cells = {{100, 0, {0, 0}}, {101, 90, {40, 40}}, {200, 0, {300, 0}}, {201, 90, {340, 40}}};
    l.anchors = {{0, 0}, {300, 0}};
    return l;
}

Board pairBoard() {
    return Board(pairLevel(), {1, 2}, 1.0, {0, 0});
}

TEST(TangramBoardTest, SameShapeWindow) {
    // The window is lopsided, from -2 to +1 after truncation: 11.9 against 10 counts as 1 and
    // passes, while 7 against 10 is -3 and fails. Points are compared relative to the first one,
    // so a moved copy still matches.
    const std::vector<Point> a = {{0, 0}, {10, 10}};
    struct Case {
        std::vector<Point> b;
        bool same;
    };
    const Case cases[] = {
        {{{100, 100}, {110, 110}}, true},  // moved
        {{{0, 0}, {11.9, 10}}, true},      // +1 after truncation
        {{{0, 0}, {12, 10}}, false},       // +2
        {{{0, 0}, {8, 10}}, true},         // -2
        {{{0, 0}, {7, 10}}, false},        // -3
        {{{0, 0}}, false},                 // other length
        {{{0, 0}, {0, 0}}, false},         // counts differ
    };
    for (const Case& c : cases) EXPECT_EQ(isSameShape(a, c.b), c.same) << c.b.back().x;
}

TEST(TangramBoardTest, FitsWithinReachOfTheSameArrangement) {
    struct Case {
        Point origin;
        bool fits;
    };
    // The reach is 70 / 0.85 = 82.35 at board scale 1.
    const Case cases[] = {
        {{0, 0}, true}, {{300, 0}, true}, {{82, 0}, true}, {{83, 0}, false}, {{150, 0}, false}};
    for (const Case& c : cases) {
        Board board = pairBoard();
        ASSERT_TRUE(board.pickUp(0));
        EXPECT_EQ(board.preview(c.origin).fits, c.fits) << c.origin.x << "," << c.origin.y;
    }
}

TEST(TangramBoardTest, APieceHeldOffItsPlaceReachesANeighbourFirstAndIsRefused) {
    // One piece of two rotation-0 triangles 120 apart (reach 82.35 at board scale 1).
    Level l;
    l.cells = {{100, 0, {0, 0}}, {101, 0, {120, 0}}};
    l.anchors = {{0, 0}};
    struct Case {
        Point origin;
        bool fits;
    };
    // At origin (-40, 0) the second triangle stands at (80, 0). The cell at 0 is 80 away, within
    // reach, and is taken before the cell at 120, though that one is only 40 away. At (40, 0) it
    // stands at 160, out of reach of the cell at 0.
    const Case cases[] = {
        {{0, 0}, true},
        {{40, 0}, true},    // each triangle is still the first within reach of its own unit
        {{-40, 0}, false},  // the second unit reaches the first triangle first
        {{0, 40}, true},
    };
    for (const Case& c : cases) {
        Board board(l, {1}, 1.0, {0, 0});
        ASSERT_TRUE(board.pickUp(0));
        EXPECT_EQ(board.preview(c.origin).fits, c.fits) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(board.drop(c.origin).fits, c.fits) << c.origin.x << "," << c.origin.y;
    }
}

TEST(TangramBoardTest, ATriangleOfAnotherRotationIsNoPlace) {
    Level l;
    l.cells = {{100, 0, {0, 0}}, {200, 90, {500, 0}}};
    l.anchors = {{0, 0}, {500, 0}};
    Board board(l, {1, 2}, 1.0, {0, 0});
    ASSERT_TRUE(board.pickUp(0));
    EXPECT_TRUE(board.preview({500, 0}).cells.empty());
    EXPECT_FALSE(board.drop({500, 0}).fits);
}

TEST(TangramBoardTest, AnArrangementThatDiffersDoesNotFit) {
    // Piece 1's triangles lie 40 apart; piece 2's matching triangles lie 60 apart.
    Level l;
    l.cells = {{100, 0, {0, 0}}, {101, 90, {40, 40}}, {200, 0, {300, 0}}, {201, 90, {360, 60}}};
    l.anchors = {{0, 0}, {300, 0}};
    Board board(l, {1, 2}, 1.0, {0, 0});
    ASSERT_TRUE(board.pickUp(0));
    // The second triangle stands at (340, 40), about 28 from the cell at (360, 60), so both cells
    // are found. The fit then fails on the shape alone, since 60 against 40 is far outside the
    // window.
    const Preview& p = board.preview({300, 0});
    EXPECT_EQ(p.cells.size(), 2u);
    EXPECT_FALSE(p.fits);
}

TEST(TangramBoardTest, EqualShapesSwapPlacesAndWin) {
    Board board = pairBoard();
    ASSERT_TRUE(board.pickUp(0));
    const DropResult r = board.drop({310, 5});
    ASSERT_TRUE(r.fits);
    EXPECT_DOUBLE_EQ(r.origin.x, 300);
    EXPECT_DOUBLE_EQ(r.origin.y, 0);
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({0, 0}).fits);
    EXPECT_TRUE(board.solved());
    EXPECT_FALSE(board.hint());
}

TEST(TangramBoardTest, BoardScaleAndOriginPlaceTheCells) {
    Board board(pairLevel(), {1, 2}, 0.5, {100, 200});
    // 340 * 0.5 + 100 = 270 and 40 * 0.5 + 200 = 220.
    EXPECT_DOUBLE_EQ(board.cellPosition(3).x, 270);
    EXPECT_DOUBLE_EQ(board.cellPosition(3).y, 220);
    EXPECT_DOUBLE_EQ(board.fitRadius(), 0.5 / 0.85 * 70);
    ASSERT_TRUE(board.pickUp(1));
    EXPECT_TRUE(board.drop(board.anchorPosition(2)).fits);
}

TEST(TangramBoardTest, HintDisplacesAndResetKeepsTheHintedPiece) {
    Board board = pairBoard();
    ASSERT_TRUE(board.pickUp(1));
    ASSERT_TRUE(board.drop({0, 0}).fits);  // piece 2 on piece 1's place
    const auto r = board.hint();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->position, 0);
    EXPECT_EQ(r->displaced, (std::vector<int>{1}));
    EXPECT_FALSE(board.pickUp(0));
    ASSERT_TRUE(board.reset());
    EXPECT_TRUE(board.pieces()[0].origin);
    EXPECT_EQ(board.occupant(0), 1);
}

TEST(TangramBoardTest, TutorialKeepsThePieceOnItsOwnCells) {
    Board board(pairLevel(), trayOrder(2, true, [] { return 0; }), 1.0, {0, 0});
    board.startTutorial();
    EXPECT_FALSE(board.pickUp(1));
    ASSERT_TRUE(board.pickUp(0));
    // By shape this place would fit; the tutorial refuses it because the cells are another
    // piece's. The piece goes back to the tray, so it can be picked up again.
    EXPECT_FALSE(board.drop({300, 0}).fits);
    ASSERT_TRUE(board.pickUp(0));
    EXPECT_TRUE(board.drop({0, 0}).fits);
    EXPECT_EQ(board.tutorialIndex(), 1);
}

TEST(TangramBoardTest, TrayScalesAndPositions) {
    // A tray size of 0 leaves the scale to the piece count: five pieces give 0.9 * 0.40 = 0.36. A
    // given size replaces that factor: 0.9 * 0.5 = 0.45.
    EXPECT_DOUBLE_EQ(trayScale(Sizes{0.9, 0}, 5), 0.9 * 0.40);
    EXPECT_DOUBLE_EQ(trayScale(Sizes{0.9, 0.5}, 5), 0.45);
    EXPECT_DOUBLE_EQ(countFactor(9), 0.35);
    EXPECT_DOUBLE_EQ(countFactor(12), 0.34);
    EXPECT_DOUBLE_EQ(trayPosition(1, 4, 1080, 500).x, 115 + 1080 * 2 / 7.6);
    EXPECT_DOUBLE_EQ(trayPosition(4, 5, 1080, 500).x, 1080 * 2 / 3.0);
    EXPECT_DOUBLE_EQ(trayPosition(4, 5, 1080, 500).y, 410);
    EXPECT_DOUBLE_EQ(trayPosition(3, 7, 1080, 500).x, 360 + 1080 * 4 / 8.0);
}

}  // namespace
}  // namespace tangram
