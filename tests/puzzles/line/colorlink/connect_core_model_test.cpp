/*
 * Exercises the connect board that also has bridges, cells where two paths may cross straight over
 * each other. Levels are parsed from text, strokes are played as a press, moves and a release, and
 * the paths, cells, views and results are read back. The plain touch calls drive the board
 * directly, while the variants with a touch id let one finger at a time draw. During a drag a
 * crossed path is only hidden; the release decides what is cut, completed or won. At the end,
 * random play on three boards checks the rules that hold between drags.
 */
#include "puzzles/line/colorlink/connect_core_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace colorlink {
namespace {

using Cells = std::vector<CellPos>;

// Colour 0 along the bottom row, colour 1 round the rim, colour 2 spiralling inside.
constexpr const char* kRim =
    "5|0|null|0_0,1_0,2_0,3_0,4_0+0_1,0_2,0_3,0_4,1_4,2_4,3_4,4_4,4_3,4_2,4_1+1_1,2_1,3_1,3_2,3_3,2_3,1_3,1_"
    "2,2_2";
// Bridge at (2,2): colour 0 crosses it horizontally, colour 1 vertically; 2x2 blocks in the corners.
constexpr const char* kBridge =
    "5|0|2_2|0_2,1_2,2_2,3_2,4_2+2_0,2_1,2_2,2_3,2_4+0_0,1_0,1_1,0_1+3_0,4_0,4_1,3_1+0_3,1_3,1_4,0_4+3_3,4_3,"
    "4_4,"
    "3_4";

// Seven by seven with two bridges, at (5,4) and (1,2).
constexpr const char* kTwoBridges =
    "7|0|5_4+1_2|1_6,2_6,3_6,3_5,3_4+1_0,0_0,0_1+2_5,1_5,1_4,1_3,1_2,1_1+4_4,5_4,6_4,6_5+2_1,3_1,4_1,5_1+5_0,"
    "4_0,3_"
    "0,2_0+5_2,4_2,4_3+0_6,0_5,0_4,0_3,0_2,1_2,2_2,3_2,3_3,2_3,2_4+6_0,6_1,6_2,6_3,5_3,5_4,5_5,4_5,4_6,5_6,6_"
    "6";

// These texts have one more field than the classic ones, between the second field and the paths.
// It lists the bridge cells divided by +, as in 5_4+1_2, or holds null when there are none. If
// parsing or building fails, the test is marked as failed and an unbuilt model comes back.
ConnectCoreModel boardOf(const char* text, bool tutorial = false) {
    ConnectCoreModel m;
    auto level = parseConnectLevel(text, LevelForm::WithCells);
    EXPECT_TRUE(level);
    if (level) {
        EXPECT_TRUE(m.build(*level, tutorial));
    }
    return m;
}

// Press the first cell, drag over the others, release.
ReleaseResult draw(ConnectCoreModel& m, const Cells& cells) {
    // A refused press is a test failure here, so tests that expect a refusal call touchBegan
    // themselves. The returned result is that of the release, after it has settled crossings and
    // perhaps added the second dot.
    EXPECT_TRUE(m.touchBegan(cells.front()).accepted);
    for (size_t i = 1; i < cells.size(); ++i) m.touchMove(cells[i]);
    return m.touchEnd();
}

Cells pathOf(const ConnectCoreModel& m, int colour) {
    // A missing colour and an empty path both come back as an empty list. The list is a copy and
    // keeps its cells when the board changes.
    auto it = m.getDrawnPaths().find(colour);
    return it == m.getDrawnPaths().end() ? Cells{} : it->second;
}

const ModeConnectpieceData& cell(const ConnectCoreModel& m, CellPos p) {
    // The lookup gives a null pointer for a position off the board, so this may be used only with
    // cells that exist.
    return *m.getModeConnectpieceDataByPos(p);
}

const CellView& view(const ConnectCoreModel& m, CellPos p) {
    return m.cellViews()[static_cast<size_t>(p.x * m.size() + p.y)];
}

void drawSolution(ConnectCoreModel& m) {
    // Walks the model's own solution map while drawing on the same model, which works only as long
    // as strokes leave that map unchanged.
    for (const auto& [colour, path] : m.getSolutionPaths()) draw(m, path);
}

TEST(ConnectCore, BuildMarksDotsAndIndexesCellsByColumn) {
    ConnectCoreModel m = boardOf("3|0|null|0_0,1_0+0_1,1_1,2_1,2_0+0_2,1_2,2_2");
    // Index 6 on a board of size 3 is column 2, row 0, since 2 * 3 + 0 = 6. That cell is the last
    // one of colour 1's path and therefore a dot.
    EXPECT_EQ(m.getCells()[6].col, 2);
    EXPECT_EQ(m.getCells()[6].row, 0);
    EXPECT_TRUE(m.getCells()[6].isDot);
    EXPECT_EQ(m.getCells()[6].colour, 1);
    EXPECT_EQ(cell(m, {1, 1}).colour, kNoColour);
    EXPECT_EQ(m.getCurrentColour(), kNoColour);
    EXPECT_EQ(m.getModeConnectpieceDataByPos({3, 0}), nullptr);
}

TEST(ConnectCore, DirectionCodesClampAndFillInCandidates) {
    struct Case {
        CellPos a, b;
        int dir;
    };
    // The code places the first cell relative to the second: 0 left, 1 right, 2 larger y, 3
    // smaller y. The value 4 stands for both a diagonal and the same cell, so any other code means
    // that the two are direct neighbours here.
    const Case cases[] = {{{0, 1}, {1, 1}, 0}, {{2, 1}, {1, 1}, 1}, {{1, 2}, {1, 1}, 2},
                          {{1, 0}, {1, 1}, 3}, {{2, 2}, {1, 1}, 4}, {{1, 1}, {1, 1}, 4}};
    for (const Case& c : cases) EXPECT_EQ(ConnectCoreModel::getDirByPos(c.a, c.b), c.dir);
    ConnectCoreModel m = boardOf(kRim);
    // Each coordinate is clamped by itself to 0 to 4, so -3 becomes 0 and 7 becomes 4.
    EXPECT_EQ(m.transformPos({-3, 7}), (CellPos{0, 4}));
    Cells out;
    // Fill-in cells exist only when both coordinates differ by one. From (2,2) to (3,3) they are
    // (3,2), then (2,3), and this order matters because the first usable one is taken; (4,3) is
    // two columns away and adds none.
    EXPECT_TRUE(ConnectCoreModel::isAcrossPoint({2, 2}, {3, 3}, out));
    EXPECT_EQ(out, (Cells{{3, 2}, {2, 3}}));
    out.clear();
    EXPECT_FALSE(ConnectCoreModel::isAcrossPoint({2, 2}, {4, 3}, out));
    EXPECT_TRUE(out.empty());
}

TEST(ConnectCore, BoardOfSizeZeroTakesNothingAndNeverWins) {
    ConnectCoreModel m;
    EXPECT_FALSE(m.build(ConnectLevel{}, false));
    EXPECT_FALSE(m.isBuilt());
    EXPECT_FALSE(m.checkIsWin());
    EXPECT_FALSE(m.onTouchBegan(1, {0, 0}));
    m.touchMove({0, 0});
    EXPECT_FALSE(m.touchEnd().released);
    EXPECT_FALSE(m.hasHint());
    EXPECT_FALSE(m.hint().given);
    m.resetLevel();
    // With size zero there is no valid cell to clamp to, so the result has to be (0,0) and not a
    // negative position.
    EXPECT_EQ(m.transformPos({3, 3}), (CellPos{0, 0}));
}

TEST(ConnectCore, PressStartsOnlyOnColouredCells) {
    ConnectCoreModel m = boardOf(kRim);
    EXPECT_FALSE(m.touchBegan(kNoCell).accepted);
    // A press needs a colour to draw with: an empty cell is refused outright, just like a position
    // off the board.
    EXPECT_FALSE(m.touchBegan({2, 0}).accepted) << "empty cell";
    EXPECT_TRUE(m.touchBegan({0, 0}).accepted);
    EXPECT_EQ(m.getCurrentColour(), 0);
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
}

TEST(ConnectCore, DragGrowsStopsAtTheSecondDotAndRefusesForeignDots) {
    ConnectCoreModel m = boardOf(kRim);
    m.touchBegan({0, 0});
    m.touchMove({0, 1});  // colour 1's dot
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
    for (int x = 1; x <= 4; ++x) m.touchMove({x, 0});
    // The path already joins its two dots at (0,0) and (4,0), so further moves no longer extend
    // it.
    m.touchMove({4, 1});
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    EXPECT_TRUE(m.isFullConnect(0));
    EXPECT_EQ(m.fingerOpacity({4, 0}), 80);
}

TEST(ConnectCore, DragBackCutsTheOwnPathAndPressMidPathEmptiesTheRest) {
    ConnectCoreModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Release completed it through (4,0).
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    // Pressing the third of five cells keeps that cell and empties the two after it. The path is
    // open again, and the finger's opacity is then 40 over a path cell and 20 over an empty cell,
    // against 80 once a path is joined.
    m.touchBegan({2, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(cell(m, {3, 0}).colour, kNoColour);
    EXPECT_EQ(m.fingerOpacity({1, 0}), 40);
    EXPECT_EQ(m.fingerOpacity({3, 3}), 20);
    m.touchMove({1, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(cell(m, {2, 0}).colour, kNoColour);
}

TEST(ConnectCore, PressingADotRestartsItsPath) {
    ConnectCoreModel m = boardOf(kRim);
    EXPECT_FALSE(m.touchBegan({0, 0}).cutSound) << "a one-cell path plays no sound";
    m.touchMove({1, 0});
    m.touchEnd();
    // The old path has two cells and began at the other dot. It is removed as a whole, which gives
    // the cut sound, and the new one starts at (4,0).
    const PressResult again = m.touchBegan({4, 0});
    EXPECT_TRUE(again.cutSound);
    EXPECT_EQ(pathOf(m, 0), (Cells{{4, 0}}));
    EXPECT_EQ(cell(m, {1, 0}).colour, kNoColour);
}

TEST(ConnectCore, CrossingHidesTheCrossedPartRestoresOnRetreatAndCutsOnRelease) {
    ConnectCoreModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    m.touchBegan({1, 1});
    // Colour 2 steps onto the second cell of colour 0's path. The cell data changes at once, but
    // colour 0's own path is not yet shortened: only its segments from here on are hidden, so a
    // retreat can bring them back.
    m.touchMove({1, 0});
    EXPECT_EQ(cell(m, {1, 0}).colour, 2);
    EXPECT_EQ(view(m, {1, 0}).segmentColour, 2) << "the crossing cell draws the new path";
    EXPECT_FALSE(view(m, {2, 0}).segmentShown) << "colour 0 is cut from (1,0) on";
    EXPECT_FALSE(view(m, {3, 0}).segmentShown);
    EXPECT_EQ(view(m, {3, 0}).tintColour, 0) << "tints stay while the drag lasts";
    m.touchMove({1, 1});
    EXPECT_EQ(cell(m, {1, 0}).colour, 0);
    EXPECT_TRUE(view(m, {3, 0}).segmentShown);
    m.touchMove({1, 0});
    // Lifting the finger on the crossed cell makes the cut final. Colour 0 keeps what lies before
    // the crossing, its cells after it are emptied, and colour 2 is not completed because (1,0) is
    // not next to (2,2).
    m.touchEnd();
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 1}, {1, 0}}));
    EXPECT_EQ(cell(m, {2, 0}).colour, kNoColour);
    EXPECT_EQ(cell(m, {4, 0}).colour, 0) << "the far dot keeps its colour";
}

TEST(ConnectCore, CutAfterReleaseDoesNotReviveACommittedCrossing) {
    // The crossed cells' saved colour is dropped at the release: pulling the crossing path back in a
    // later drag must empty them, not hand them back to the path that lost them.
    ConnectCoreModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    draw(m, {{1, 1}, {1, 0}, {2, 0}});
    ASSERT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
    // Pressing the end of colour 2's path resumes it without cutting anything, so the move back to
    // (1,0) is what gives up (2,0).
    ASSERT_TRUE(m.touchBegan({2, 0}).accepted);
    m.touchMove({1, 0});
    EXPECT_EQ(cell(m, {2, 0}).colour, kNoColour);
    m.touchEnd();
    EXPECT_FALSE(m.touchBegan({2, 0}).accepted) << "no ghost of colour 0 to press";
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
}

TEST(ConnectCore, DiagonalStepFillsInTheFirstFreeCandidate) {
    struct Case {
        const char* what;
        Cells drag;  // pressed first, then dragged over in turn
        Cells expected;
    };
    // In the third case the step from (2,1) to (1,2) first offers (1,1), the path's own start, and
    // then (2,2), its second dot, where the path ends without reaching the target. In the fourth,
    // (1,1) and (0,0) are dots of colours 2 and 0. In the last, two cells in a straight line are
    // not bridged at all.
    const Case cases[] = {
        {"first candidate (target x, last y)", {{0, 0}, {1, 0}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"second (last x, target y) past a foreign dot", {{0, 1}, {1, 2}}, {{0, 1}, {0, 2}, {1, 2}}},
        {"the own first dot is skipped, the other dot ends the step",
         {{1, 1}, {2, 1}, {1, 2}},
         {{1, 1}, {2, 1}, {2, 2}}},
        {"both candidates foreign dots", {{0, 1}, {1, 0}}, {{0, 1}}},
        {"a step of two cells", {{0, 1}, {0, 3}}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        ConnectCoreModel m = boardOf(kRim);
        ASSERT_TRUE(m.touchBegan(c.drag.front()).accepted) << c.what;
        for (size_t i = 1; i < c.drag.size(); ++i) m.touchMove(c.drag[i]);
        EXPECT_EQ(pathOf(m, m.getCurrentColour()), c.expected) << c.what;
    }
}

TEST(ConnectCore, FillInWithoutTheTargetGoesOnFromTheFillIn) {
    ConnectCoreModel m = boardOf(kRim);
    m.touchBegan({0, 0});
    m.touchMove({1, 1});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}})) << "fill-in (1,0) joins, colour 2's dot does not";
    EXPECT_EQ(m.getLastCell(), (CellPos{1, 0}));
    // The next step is measured from (1,0), the fill-in that joined, and not from the refused
    // target (1,1). That makes (2,0) a direct neighbour and the path goes on.
    m.touchMove({2, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(ConnectCore, DiagonalOntoTheOwnDotIsNotAppendedTwiceOnRelease) {
    ConnectCoreModel m = boardOf(kRim);
    m.touchBegan({0, 0});
    for (int x = 1; x <= 3; ++x) m.touchMove({x, 0});
    m.touchMove({4, 1});  // candidate (4,0) is the own dot: it joins, the step ends there
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    // The second dot joined during the drag, so the release has nothing to add. It still has to
    // report the completion, here with the sound of the first joined colour.
    const ReleaseResult r = m.touchEnd();
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(r.completionSound, 27);
}

TEST(ConnectCore, ReleaseCompletesNextToTheSecondDotInOrderUpDownRightLeft) {
    ConnectCoreModel m = boardOf(kRim);
    // Colour 2's dot alone is next to nothing of its own; at (1,2) it is next to its dot (2,2).
    const ReleaseResult none = draw(m, {{1, 1}});
    EXPECT_EQ(pathOf(m, 2).size(), 1u);
    EXPECT_EQ(none.completionSound, 0);
    const ReleaseResult r = draw(m, {{1, 1}, {1, 2}});
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(r.completionSound, 27);
    ASSERT_TRUE(r.rippleAt);
    EXPECT_EQ(*r.rippleAt, (CellPos{2, 2}));
    const ReleaseResult second = draw(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    EXPECT_EQ(second.completionSound, 28);
}

TEST(ConnectCore, WinNeedsEveryCellAndEveryColourJoined) {
    ConnectCoreModel m = boardOf(kRim);
    const auto& solution = m.getSolutionPaths();
    draw(m, solution.at(0));
    draw(m, solution.at(1));
    EXPECT_FALSE(m.checkIsWin());
    // The three paths cover 5 + 11 + 9 = 25 cells, the whole board, and the release that joins the
    // last colour reports the win.
    const ReleaseResult r = draw(m, solution.at(2));
    EXPECT_TRUE(r.won);
    EXPECT_TRUE(m.isWon());
    EXPECT_FALSE(m.touchBegan({0, 0}).accepted) << "a won board takes no presses";
    EXPECT_FALSE(m.hasHint());
    m.resetLevel();
    EXPECT_EQ(pathOf(m, 0).size(), 5u) << "reset after a win does nothing";
}

TEST(ConnectCore, FullButWrongAndCutBoardsAreNoWin) {
    // All three joined, colour 2 the short way round: cells stay empty.
    ConnectCoreModel wrong = boardOf(kRim);
    draw(wrong, wrong.getSolutionPaths().at(0));
    draw(wrong, wrong.getSolutionPaths().at(1));
    // Only 5 + 11 + 3 = 19 of the 25 cells are covered, so joined dots alone do not win.
    const ReleaseResult r = draw(wrong, {{1, 1}, {2, 1}, {2, 2}});
    EXPECT_TRUE(wrong.isFullConnect(2));
    EXPECT_FALSE(r.won);
    // The last path drawn across another one: the count would match, but colour 0 lost its cells.
    ConnectCoreModel cut = boardOf(kRim);
    draw(cut, cut.getSolutionPaths().at(0));
    draw(cut, cut.getSolutionPaths().at(1));
    Cells across = {{1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2}};
    EXPECT_FALSE(draw(cut, across).won);
    EXPECT_EQ(pathOf(cut, 0), (Cells{{0, 0}}));
}

TEST(ConnectCore, BridgeLanesLetTwoPathsCrossStraight) {
    ConnectCoreModel m = boardOf(kBridge);
    draw(m, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // A bridge keeps one colour for each direction. The vertical path takes laneV and leaves laneH
    // free for a path that comes from the side.
    EXPECT_EQ(cell(m, {2, 2}).laneV, 1);
    m.touchBegan({0, 2});
    m.touchMove({1, 2});
    // Entering from the left takes the horizontal lane. Unlike on a plain cell this is no
    // crossing, so both paths own the bridge at once and neither is hidden or cut.
    m.touchMove({2, 2});
    EXPECT_EQ(cell(m, {2, 2}).laneH, 0);
    EXPECT_EQ(pathOf(m, 1).size(), 5u) << "the vertical path is not cut while the drag crosses the bridge";
    EXPECT_EQ(view(m, {2, 2}).laneHalves[kHalfUp], 1);
    EXPECT_EQ(view(m, {2, 2}).laneHalves[kHalfLeft], 0);
    EXPECT_TRUE(view(m, {2, 2}).tintWhite);
    // The path came in horizontally and has to leave the same way: the move up to (2,3) is
    // refused, the one to (3,2) goes through.
    m.touchMove({2, 3});
    EXPECT_EQ(pathOf(m, 0).size(), 3u) << "a path does not turn on a bridge";
    m.touchMove({3, 2});
    EXPECT_TRUE(view(m, {3, 2}).segmentShort);
    m.touchMove({4, 2});
    m.touchEnd();
    EXPECT_EQ(pathOf(m, 1).size(), 5u);
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    EXPECT_EQ(cell(m, {2, 2}).laneH, 0);
    EXPECT_EQ(cell(m, {2, 2}).laneV, 1);
}

TEST(ConnectCore, DraggingOffABridgeRestoresItsLane) {
    ConnectCoreModel m = boardOf(kBridge);
    m.touchBegan({0, 2});
    m.touchMove({1, 2});
    m.touchMove({2, 2});
    m.touchMove({3, 2});
    // Jumps back over the bridge to a cell of the same path. The cut has to free the horizontal
    // lane as well as the plain cell (3,2), or the bridge would keep a colour that no path uses.
    m.touchMove({1, 2});
    EXPECT_EQ(cell(m, {2, 2}).laneH, kNoColour);
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 2}, {1, 2}}));
    m.touchEnd();
    EXPECT_FALSE(m.touchBegan({2, 2}).accepted) << "a bridge with both lanes empty";
}

TEST(ConnectCore, PressingABridgeResumesTheHorizontalLaneFirst) {
    ConnectCoreModel m = boardOf(kBridge);
    draw(m, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    draw(m, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
    // Both lanes are taken, and the press picks colour 0 in the horizontal one. Its path is cut
    // after the bridge, while the vertical path through the same cell must stay whole.
    EXPECT_TRUE(m.touchBegan({2, 2}).accepted);
    EXPECT_EQ(m.getCurrentColour(), 0);
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(cell(m, {3, 2}).colour, kNoColour);
    EXPECT_EQ(pathOf(m, 1).size(), 5u);
}

TEST(ConnectCore, HintedPathThroughABridgeCannotBeCutThere) {
    ConnectCoreModel m = boardOf(kBridge);
    const HintResult h = m.hint();
    ASSERT_TRUE(h.given);
    EXPECT_EQ(h.colour, 0);
    EXPECT_EQ(h.markers, (Cells{{0, 2}, {4, 2}}));
    EXPECT_TRUE(cell(m, {1, 2}).locked);
    // Locking works per cell, and a locked bridge would shut out colour 1 too. The hinted path is
    // protected there by refusing a press as long as no other colour holds a lane.
    EXPECT_FALSE(cell(m, {2, 2}).locked) << "the other path must still pass the bridge";
    EXPECT_FALSE(m.touchBegan({2, 2}).accepted) << "its only lane belongs to the hinted path";
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    // Colour 1 may still cross vertically, and then a press on the bridge takes colour 1.
    draw(m, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    // With colour 1 in the vertical lane there is something to resume, so the bridge can be
    // pressed again. The horizontal lane is passed over because its path was given by the hint.
    EXPECT_TRUE(m.touchBegan({2, 2}).accepted);
    EXPECT_EQ(m.getCurrentColour(), 1);
    m.touchEnd();
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
}

TEST(ConnectCore, BridgeBoardWinsAtCellsPlusBridges) {
    ConnectCoreModel m = boardOf(kBridge);
    drawSolution(m);
    size_t total = 0;
    for (const auto& [colour, path] : m.getDrawnPaths()) total += path.size();
    // The bridge belongs to two paths and is counted twice: 5 + 5 cells for the crossing paths and
    // 4 * 4 for the corners make 26 on a board of 25 cells.
    EXPECT_EQ(total, 26u);
    EXPECT_TRUE(m.isWon());
}

TEST(ConnectCore, BridgeBoardWithThePathAcrossMissingIsNoWin) {
    ConnectCoreModel m = boardOf(
        "5|0|2_2|0_2,1_2,2_2,3_2,4_2+2_0,2_1,2_2,2_3,2_4+0_0,1_0,1_1,0_1+3_0,4_0,4_1,3_1+"
        "0_3,1_3,1_4,0_4+3_3,4_3,4_4,3_4");
    // Draws all colours but 1, the vertical path over the bridge. Its cells and the bridge's
    // second lane stay empty, so the board must not count as won even after the last stroke.
    for (int colour = 2; colour <= 5; ++colour) draw(m, m.getSolutionPaths().at(colour));
    draw(m, m.getSolutionPaths().at(0));
    EXPECT_FALSE(m.checkIsWin());
}

TEST(ConnectCore, HintSkipsRightPathsDrawnBackwardsAndCutsCrossedOnes) {
    ConnectCoreModel m = boardOf(kRim);
    draw(m, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    draw(m, {{1, 1}, {1, 2}, {1, 3}, {1, 4}});  // colour 2 across colour 1's route
    // Colour 0 covers the right cells, so the direction in which it was drawn does not matter.
    // Colour 1 has not been drawn at all and is the first one in need of a hint.
    EXPECT_EQ(m.chooseHint(), 1);
    const HintResult h = m.hint();
    ASSERT_TRUE(h.given);
    EXPECT_EQ(h.colour, 1);
    EXPECT_EQ(pathOf(m, 1).size(), 11u);
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 1}, {1, 2}, {1, 3}})) << "the crossed path lost (1,4)";
    EXPECT_EQ(m.chooseHint(), 2);
    const HintResult last = m.hint();
    EXPECT_TRUE(last.release.won) << "the last hint wins through the release";
    EXPECT_FALSE(m.hasHint()) << "nothing left to give";
    EXPECT_FALSE(m.hint().given);
}

TEST(ConnectCore, HintDuringADragGivesNothing) {
    ConnectCoreModel m = boardOf(kRim);
    ASSERT_TRUE(m.onTouchBegan(1, {0, 0}));
    // The press at the dot has begun a path, and a hint would draw into the middle of it. Both the
    // query and the call refuse until that drag is over.
    EXPECT_FALSE(m.hasHint());
    EXPECT_FALSE(m.hint().given);
}

TEST(ConnectCore, ResetKeepsHintedPathsOnly) {
    ConnectCoreModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}, {2, 0}});
    m.hint();  // colour 0's drawn path is short: it is the one hinted
    draw(m, {{1, 1}, {2, 1}});
    draw(m, {{0, 1}, {0, 2}});
    // Only the hinted colour 0 is locked and stays. The paths of colours 1 and 2 are removed and
    // their plain cells emptied, but their dots stay ready for a new press.
    m.resetLevel();
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    EXPECT_TRUE(pathOf(m, 1).empty());
    EXPECT_TRUE(pathOf(m, 2).empty());
    EXPECT_EQ(cell(m, {2, 1}).colour, kNoColour);
    EXPECT_EQ(cell(m, {1, 1}).colour, 2) << "dots keep their colour";
}

TEST(ConnectCore, TutorialAcceptsOnlyTheGuideAndChecksTheDrawnPath) {
    ConnectCoreModel m = boardOf(kRim, true);
    // The guide runs from dot to dot: its other end starts it too, and a wrong path from there goes.
    EXPECT_TRUE(m.touchBegan({4, 0}).accepted);
    m.touchMove({3, 0});
    EXPECT_EQ(m.touchEnd().guide, GuideOutcome::Mismatched);
    EXPECT_TRUE(pathOf(m, 0).empty());
    EXPECT_EQ(cell(m, {3, 0}).colour, kNoColour);
    // While colour 0 is the guide, the dots of the other colours refuse a press, so the guides can
    // only be played in order.
    EXPECT_FALSE(m.touchBegan({1, 1}).accepted);
    const PressResult press = m.touchBegan({0, 0});
    EXPECT_TRUE(press.guideTaken);
    m.touchMove({1, 0});
    m.touchMove({1, 1 + 0});  // colour 2's dot: refused
    m.touchMove({2, 0});
    // The path stops at (2,0), two cells away from the second dot, so the release cannot complete
    // it. It does not match the guide and is removed, and the same guide has to be drawn again.
    const ReleaseResult wrong = m.touchEnd();
    EXPECT_EQ(wrong.guide, GuideOutcome::Mismatched);
    EXPECT_TRUE(wrong.guideHasMore);
    EXPECT_TRUE(pathOf(m, 0).empty()) << "a wrong path is removed";
    EXPECT_EQ(cell(m, {1, 0}).colour, kNoColour);
    const ReleaseResult right = draw(m, m.getSolutionPaths().at(0));
    EXPECT_EQ(right.guide, GuideOutcome::Matched);
    EXPECT_TRUE(right.guideHasMore);
    // A matched path is locked like a hinted one, and the guide list drops its entry, so its first
    // key is now colour 1.
    EXPECT_TRUE(cell(m, {2, 0}).locked);
    EXPECT_EQ(m.getGuidePaths().begin()->first, 1);
    EXPECT_FALSE(m.touchBegan({0, 0}).accepted) << "the next guide starts at colour 1's dot";
    draw(m, m.getSolutionPaths().at(1));
    const ReleaseResult last = draw(m, m.getSolutionPaths().at(2));
    EXPECT_EQ(last.guide, GuideOutcome::Matched);
    EXPECT_FALSE(last.guideHasMore);
    EXPECT_TRUE(last.won);
}

TEST(ConnectCore, SkippedTutorialPlaysFreely) {
    ConnectCoreModel m = boardOf(kRim, true);
    m.skipTeaching();
    EXPECT_TRUE(m.touchBegan({1, 1}).accepted);
}

TEST(ConnectCore, OneTouchDrawsAndACancelEndsItsDrag) {
    ConnectCoreModel m = boardOf(kRim);
    ASSERT_TRUE(m.onTouchBegan(1, {0, 0}));
    // Touch 1 owns the drag until its own end or cancel. Moves and cancels under another id are
    // ignored, which keeps a second finger from drawing with the first one's colour.
    EXPECT_FALSE(m.onTouchBegan(2, {1, 1})) << "a second finger is not claimed";
    m.onTouchMove(2, {0, 2});
    m.onTouchMove(1, {1, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}}));
    EXPECT_FALSE(m.onTouchCancelled(2).released);
    EXPECT_EQ(m.getCurrentColour(), 0) << "another touch's cancel leaves the drag";
    EXPECT_TRUE(m.onTouchCancelled(1).released);
    EXPECT_EQ(m.getCurrentColour(), kNoColour);
    EXPECT_EQ(m.fingerOpacity({0, 0}), 0);
    EXPECT_TRUE(m.onTouchBegan(3, {1, 1}));
}

// Invariants that hold between drags, whatever the touches were.
void expectConsistent(const ConnectCoreModel& m, const std::string& where) {
    // Counts the paths through each cell, using the same column-first index as the cell list. On a
    // plain cell the count may be 0 or 1, on a bridge up to 2.
    std::vector<int> uses(m.getCells().size(), 0);
    for (const auto& [colour, path] : m.getDrawnPaths()) {
        ASSERT_FALSE(path.empty()) << where;
        const ModeConnectpieceData& first = cell(m, path.front());
        EXPECT_TRUE(first.isDot && first.colour == colour)
            << where << ": path " << colour << " starts on its dot";
        for (size_t i = 0; i < path.size(); ++i) {
            const ModeConnectpieceData& c = cell(m, path[i]);
            ++uses[static_cast<size_t>(path[i].x * m.size() + path[i].y)];
            if (i > 0) {
                EXPECT_NE(ConnectCoreModel::getDirByPos(path[i], path[i - 1]), 4)
                    << where << ": gap in " << colour;
            }
            // A bridge keeps its colours in the two lanes, so a path crossing it has to be found
            // in one of them and not in the cell's single colour.
            if (c.isBridge)
                EXPECT_TRUE(c.laneH == colour || c.laneV == colour) << where;
            else
                EXPECT_EQ(c.colour, colour) << where << ": cell of path " << colour;
            if (c.isDot && i > 0) {
                EXPECT_EQ(i, path.size() - 1) << where << ": dot inside a path";
            }
        }
    }
    for (const ModeConnectpieceData& c : m.getCells()) {
        const int n = uses[static_cast<size_t>(c.col * m.size() + c.row)];
        if (c.isBridge) {
            // Each occupied lane must belong to exactly one path: both lanes in use need two
            // paths, two empty lanes need none. A lane left behind by a cut shows up here as a
            // count that is too low.
            EXPECT_EQ(n, (c.laneH != kNoColour) + (c.laneV != kNoColour)) << where;
        } else if (!c.isDot) {
            EXPECT_EQ(n, c.colour == kNoColour ? 0 : 1) << where << " at " << c.col << "," << c.row;
        } else {
            EXPECT_LE(n, 1) << where;
        }
    }
}

TEST(ConnectCore, RandomTouchesKeepTheBoardConsistent) {
    for (const char* level : {kRim, kBridge, kTwoBridges}) {
        std::mt19937 rng(20261227);
        ConnectCoreModel m = boardOf(level);
        // Reaches one cell beyond the board on either side, so positions off the board are tried
        // as well on each of the three sizes and layouts.
        std::uniform_int_distribution<int> coord(-1, m.size());
        std::uniform_int_distribution<int> action(0, 9);
        int wins = 0;
        for (int step = 0; step < 6000; ++step) {
            if (m.isWon()) {
                ++wins;
                m = boardOf(level);
            }
            const CellPos p{coord(rng), coord(rng)};
            const int a = action(rng);
            // No current colour means that no path is being drawn. Then one action in ten is a
            // hint, one a reset and the others presses, many of which the model may refuse; during
            // a drag seven in ten are moves and three are releases.
            if (m.getCurrentColour() == kNoColour) {
                if (a == 0)
                    m.hint();
                else if (a == 1)
                    m.resetLevel();
                else
                    m.touchBegan(p);
            } else if (a < 7) {
                m.touchMove(p);
            } else {
                m.touchEnd();
                // Checked only after a release, since crossings are still unsettled while the
                // finger is down. The run stops at the first broken step, so the message names the
                // stroke that caused it.
                expectConsistent(m, "step " + std::to_string(step));
                if (::testing::Test::HasFailure()) return;
            }
        }
        EXPECT_GT(wins, 0) << "the hints win now and then";
    }
}

}  // namespace
}  // namespace colorlink
