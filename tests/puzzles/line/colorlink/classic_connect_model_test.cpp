/*
 * Plays the classic colour-joining board through its touch calls and hints, then checks the drawn
 * paths, the cell data, the cell views and the returned results. Boards are parsed from short
 * level texts, a helper plays one whole stroke as press, moves and release under one touch id, and
 * small readers fetch the state afterwards. A crossing stays provisional while the finger is down
 * and is settled by the release, so many checks depend on whether the stroke has ended. Two seeded
 * random tests close the file: one checks board invariants after each release, the other compares
 * a hint with the same path replayed step by step.
 */
#include "puzzles/line/colorlink/classic_connect_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace colorlink {
namespace {

using Cells = std::vector<CellPos>;

// Colour 0 along the bottom row, colour 1 round the rim, colour 2 spiralling inside.
constexpr const char* kRim =
    "5|0|0_0,1_0,2_0,3_0,4_0+0_1,0_2,0_3,0_4,1_4,2_4,3_4,4_4,4_3,4_2,4_1+1_1,2_1,3_1,3_2,3_3,2_3,1_3,1_2,2_2";
// Colour 0: three cells along the bottom; colour 1 round the rest.
constexpr const char* kThree = "3|0|0_0,1_0,2_0+1_1,0_1,0_2,1_2,2_2,2_1";

// In a level text the first field is the board size and the last one lists the paths, divided by +
// and numbered from 0 as their colours. The checks are EXPECTs because a fatal ASSERT cannot be
// used in a function that returns a value; after a failure the caller gets an unbuilt model.
ClassicConnectModel boardOf(const char* text, bool tutorial = false) {
    ClassicConnectModel m;
    auto level = parseConnectLevel(text, LevelForm::Classic);
    EXPECT_TRUE(level);
    if (level) {
        EXPECT_TRUE(m.build(*level, tutorial));
    }
    return m;
}

// The press must be tracked, so this cannot be used to show that a cell refuses a touch. The list
// needs at least one cell. What comes back is the result of the release, which may itself have
// added the last dot.
ClassicReleaseResult draw(ClassicConnectModel& m, const Cells& cells, int touch = 1) {
    EXPECT_TRUE(m.onTouchBegan(touch, cells.front()).tracked);
    for (size_t i = 1; i < cells.size(); ++i) m.onTouchMove(touch, cells[i]);
    return m.onTouchEnd(touch);
}

// Returns a copy, so later strokes do not change it. A colour with no entry gives an empty list,
// which means that an absent path and an empty one look alike here.
Cells pathOf(const ClassicConnectModel& m, int colour) {
    auto it = m.getDrawnPaths().find(colour);
    return it == m.getDrawnPaths().end() ? Cells{} : it->second;
}

// Cells are stored column by column: on a board of size 3, cell (2,1) has index 2 * 3 + 1 = 7.
// There is no range check, so the position must lie on the board.
const localstc_normal_mode_connect_data& cell(const ClassicConnectModel& m, CellPos p) {
    return m.getCells()[static_cast<size_t>(p.x * m.size() + p.y)];
}

const ClassicCellView& view(const ClassicConnectModel& m, CellPos p) {
    return m.cellViews()[static_cast<size_t>(p.x * m.size() + p.y)];
}

TEST(ClassicConnect, BuildPlacesDotsFromTheDotMap) {
    ClassicConnectModel m = boardOf(kThree);
    // Colour 1 runs 1_1, 0_1, 0_2, 1_2, 2_2, 2_1, and its dots are the two ends of that list. The
    // cells between them start without a colour.
    EXPECT_EQ(m.getDotMap().at(1), (Cells{{1, 1}, {2, 1}}));
    EXPECT_EQ(cell(m, {2, 1}).dotColour, 1);
    EXPECT_EQ(cell(m, {2, 1}).colour, 1);
    EXPECT_FALSE(cell(m, {1, 0}).isDot);
    EXPECT_EQ(cell(m, {1, 0}).colour, kNoColour);
    ClassicConnectModel single = boardOf("1|0|null");
    EXPECT_EQ(single.getCells().size(), 1u);
    EXPECT_FALSE(single.checkIsWin()) << "a board without paths is never won";
    EXPECT_FALSE(single.hasHint());
    ClassicConnectModel none;
    // An empty level is refused by build, and a model without a board still has to answer queries
    // and presses instead of reading cells that do not exist.
    EXPECT_FALSE(none.build(ConnectLevel{}, false));
    EXPECT_FALSE(none.checkIsWin());
    EXPECT_FALSE(none.onTouchBegan(1, {0, 0}).tracked);
    EXPECT_FALSE(none.hasHint());
}

TEST(ClassicConnect, DirectionCodesAndNeighbours) {
    struct Case {
        CellPos a, b;
        int code;
        bool around;
    };
    // The code tells where b lies as seen from a: 0 for larger y, 1 for smaller y, 2 for smaller
    // x, 3 for larger x, 45 for a diagonal. It ignores distance: (1,3) from (1,1) also gives 0, so
    // only isPointAround tells whether two cells touch.
    const Case cases[] = {
        {{1, 1}, {1, 2}, 0, true}, {{1, 1}, {1, 0}, 1, true},   {{1, 1}, {0, 1}, 2, true},
        {{1, 1}, {2, 1}, 3, true}, {{1, 1}, {2, 2}, 45, false}, {{1, 1}, {1, 3}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassicConnectModel::getRotationByPoint(c.a, c.b), c.code);
        EXPECT_EQ(ClassicConnectModel::isPointAround(c.a, c.b), c.around);
    }
}

TEST(ClassicConnect, PressRulesForDotsEmptyCellsAndDrawnCells) {
    ClassicConnectModel m = boardOf(kRim);
    const ClassicPressResult empty = m.onTouchBegan(1, {2, 0});
    // The touch is tracked although no colour is taken up, so a tracked touch does not imply that
    // a path is being drawn.
    EXPECT_TRUE(empty.tracked);
    EXPECT_EQ(m.getCurrentColour(), kNoColour) << "an empty cell draws nothing";
    EXPECT_EQ(m.fingerOpacity({2, 0}), 0);
    m.onTouchEnd(1);
    EXPECT_FALSE(m.onTouchBegan(1, {0, 0}).cutSound);
    m.onTouchMove(1, {1, 0});
    m.onTouchMove(1, {2, 0});
    // The release at (2,0) is two cells away from the second dot at (4,0), so it does not complete
    // the path and the next press finds three cells to cut.
    m.onTouchEnd(1);
    EXPECT_EQ(m.onTouchBegan(1, {1, 0}).cutSound, false);
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}})) << "a press mid-path cuts after the cell";
    EXPECT_EQ(cell(m, {2, 0}).colour, kNoColour);
    m.onTouchEnd(1);
    // Pressing the other dot drops the whole path that began at (0,0) and starts again from this
    // end, so the colour never has two pieces.
    EXPECT_TRUE(m.onTouchBegan(1, {4, 0}).cutSound) << "a dot restarts its colour";
    EXPECT_EQ(pathOf(m, 0), (Cells{{4, 0}}));
    EXPECT_EQ(cell(m, {1, 0}).colour, kNoColour);
}

TEST(ClassicConnect, DragCutsBackGrowsAndStopsWhenComplete) {
    ClassicConnectModel m = boardOf(kRim);
    m.onTouchBegan(1, {0, 0});
    for (int x = 1; x <= 3; ++x) m.onTouchMove(1, {x, 0});
    // The finger returns to a cell that is already on the path, two cells back from its end.
    // Everything after that cell is cut, and no step over (2,0) is needed.
    m.onTouchMove(1, {1, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}}));
    m.onTouchMove(1, {0, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}})) << "back over the first dot";
    for (int x = 1; x <= 4; ++x) m.onTouchMove(1, {x, 0});
    EXPECT_TRUE(m.isFullConnect(0));
    // Both dots are joined by now, so these moves change nothing on the path, not even the one to
    // the empty cell (3,1).
    m.onTouchMove(1, {4, 1});
    m.onTouchMove(1, {3, 1});
    EXPECT_EQ(pathOf(m, 0).size(), 5u) << "a complete path does not grow";
    EXPECT_EQ(m.fingerOpacity({3, 1}), 80);
    EXPECT_TRUE(view(m, {0, 0}).segmentShown);
    EXPECT_EQ(view(m, {0, 0}).segmentDir, 3) << "segments point to the next cell";
}

TEST(ClassicConnect, DiagonalStepAddsTheFillInFirst) {
    struct Case {
        const char* what;
        Cells drag;
        Cells expected;
    };
    // With L the last cell and T the target, (T.x, L.y) is tried first, then (L.x, T.y). From
    // (1,0) to (2,1) that is (2,0), which is free. From (0,1) to (1,2) the first is (1,1), colour
    // 2's dot, so (0,2) is taken. In the third case (2,2) is the path's own second dot, so the
    // path is complete and (1,2) is not added.
    const Case cases[] = {
        {"(T.x, L.y) when free", {{0, 0}, {1, 0}, {2, 1}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"(L.x, T.y) past a foreign dot", {{0, 1}, {1, 2}}, {{0, 1}, {0, 2}, {1, 2}}},
        {"the own dot ends the step", {{1, 1}, {2, 1}, {1, 2}}, {{1, 1}, {2, 1}, {2, 2}}},
        {"no candidate", {{0, 1}, {1, 0}}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        ClassicConnectModel m = boardOf(kRim);
        m.onTouchBegan(1, c.drag.front());
        for (size_t i = 1; i < c.drag.size(); ++i) m.onTouchMove(1, c.drag[i]);
        EXPECT_EQ(pathOf(m, m.getCurrentColour()), c.expected) << c.what;
    }
}

TEST(ClassicConnect, CrossingBreaksThePathAndRetreatRestoresIt) {
    ClassicConnectModel m = boardOf(kThree);
    draw(m, {{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(m.isFullConnect(0));
    m.onTouchBegan(1, {1, 1});
    // Cell (1,0) lies in the middle of colour 0's finished path. While the finger stays there the
    // cell shows colour 1, and the part of colour 0 that is cut off counts as broken without being
    // deleted.
    m.onTouchMove(1, {1, 0});
    EXPECT_FALSE(view(m, {0, 0}).segmentShown) << "the first dot's segment is hidden";
    EXPECT_EQ(cell(m, {2, 0}).colour, kNoColour) << "the far dot loses its colour while crossed";
    EXPECT_EQ(cell(m, {1, 0}).colour, 1);
    // Stepping back gives up the crossing before any release, so the colour kept for (1,0) returns
    // and the far dot is joined again.
    m.onTouchMove(1, {1, 1});
    EXPECT_EQ(cell(m, {1, 0}).colour, 0);
    EXPECT_EQ(cell(m, {2, 0}).colour, 0);
    EXPECT_TRUE(view(m, {0, 0}).segmentShown);
    EXPECT_TRUE(view(m, {1, 0}).segmentShown) << "colour 0 is whole again";
}

TEST(ClassicConnect, ReleaseCommitsTheCrossingAndDropsTheFarDot) {
    ClassicConnectModel m = boardOf(kThree);
    draw(m, {{0, 0}, {1, 0}, {2, 0}});
    // This time the finger is lifted on the crossed cell, which makes the cut final. Cell (1,0) is
    // only diagonal to colour 1's second dot at (2,1), so the release adds nothing to the new
    // path.
    draw(m, {{1, 1}, {1, 0}});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
    EXPECT_EQ(pathOf(m, 1), (Cells{{1, 1}, {1, 0}}));
    EXPECT_EQ(cell(m, {2, 0}).colour, 0) << "the far dot is a dot again";
    EXPECT_EQ(cell(m, {1, 0}).savedColour, 1);
    EXPECT_FALSE(view(m, {2, 0}).tintShown);
}

TEST(ClassicConnect, DeleteWithACellOffThePathRemovesTheWholePath) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}, {2, 0}});
    // Cell (3,3) is not on colour 0's path, so there is no point to cut back to and all of it
    // goes. The entry leaves the map as well, which the count below checks because pathOf cannot
    // tell the two apart.
    m.deleteLineInMap(0, {3, 3}, false, true);
    EXPECT_TRUE(pathOf(m, 0).empty());
    EXPECT_EQ(m.getDrawnPaths().count(0), 0u);
    EXPECT_EQ(cell(m, {1, 0}).colour, kNoColour);
    EXPECT_EQ(cell(m, {0, 0}).colour, 0);
}

TEST(ClassicConnect, ReleaseNextToTheSecondDotCompletesWithOneSound) {
    ClassicConnectModel m = boardOf(kRim);
    // The stroke ends at (3,0), one cell short of the dot at (4,0). The release adds that dot as
    // the fifth cell and puts the ripple there.
    const ClassicReleaseResult r = draw(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    EXPECT_EQ(r.completedColour, 0);
    EXPECT_EQ(r.completionSound, 27);
    ASSERT_TRUE(r.rippleAt);
    EXPECT_EQ(*r.rippleAt, (CellPos{4, 0}));
    // Cell (1,2) touches colour 2's dot at (2,2), so this short stroke is completed too. The first
    // joined colour gave sound 27, the second gives 28, and a stroke that joins nothing gives 0.
    const ClassicReleaseResult again = draw(m, {{1, 1}, {1, 2}});
    EXPECT_EQ(again.completionSound, 28);
    const ClassicReleaseResult open = draw(m, {{0, 1}, {0, 2}});
    EXPECT_EQ(open.completionSound, 0);
}

TEST(ClassicConnect, FullButWrongBoardReportsItsEmptyCellsByColumn) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, m.getSolutionPaths().at(0));
    draw(m, m.getSolutionPaths().at(1));
    // Colours 0 and 1 cover 5 + 11 = 16 cells and this short way covers 3 of the inner 9. All
    // colours are joined but 6 cells stay empty, listed by x first and then by y.
    const ClassicReleaseResult r = draw(m, {{1, 1}, {2, 1}, {2, 2}});
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.wrongBoard);
    EXPECT_EQ(r.emptyCells, (Cells{{1, 2}, {1, 3}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    // One colour short: not "full", just unfinished.
    ClassicConnectModel partial = boardOf(kRim);
    draw(partial, partial.getSolutionPaths().at(0));
    EXPECT_FALSE(draw(partial, {{1, 1}, {2, 1}, {2, 2}}).wrongBoard);
}

TEST(ClassicConnect, WinBlocksFurtherInput) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, m.getSolutionPaths().at(0));
    draw(m, m.getSolutionPaths().at(1));
    const ClassicReleaseResult r = draw(m, m.getSolutionPaths().at(2));
    EXPECT_TRUE(r.won);
    EXPECT_FALSE(r.wrongBoard);
    // Once the board is won a press is still claimed but starts no drag, and resetLevel leaves the
    // paths as they are.
    const ClassicPressResult after = m.onTouchBegan(2, {0, 0});
    EXPECT_TRUE(after.claimed);
    EXPECT_FALSE(after.tracked);
    EXPECT_FALSE(m.hasHint());
    m.resetLevel();
    EXPECT_EQ(pathOf(m, 1).size(), 11u);
}

TEST(ClassicConnect, CutBoardIsNoWin) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, m.getSolutionPaths().at(0));
    draw(m, m.getSolutionPaths().at(1));
    // Colour 2 covers the whole middle but leaves it through (1,0) and (2,0), which belong to
    // colour 0. The release cuts colour 0 back to (0,0), so its dots are no longer joined and the
    // board cannot be won.
    const Cells across = {{1, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2},
                          {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2}};
    const ClassicReleaseResult r = draw(m, across);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(m.checkIsWin());
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
}

TEST(ClassicConnect, SecondFingerCancelKeepsTheDrag) {
    ClassicConnectModel m = boardOf(kRim);
    ASSERT_TRUE(m.onTouchBegan(1, {0, 0}).tracked);
    // The second finger is claimed but not tracked: its moves and its cancel must leave the path
    // of touch 1 alone, and touch 1 must still be able to go on drawing afterwards.
    const ClassicPressResult second = m.onTouchBegan(2, {1, 1});
    EXPECT_TRUE(second.claimed);
    EXPECT_FALSE(second.tracked);
    m.onTouchMove(2, {1, 2});
    EXPECT_FALSE(m.onTouchCancelled(2).released);
    EXPECT_EQ(m.getTrackedTouch(), 1);
    m.onTouchMove(1, {1, 0});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {1, 0}}));
    EXPECT_TRUE(m.onTouchCancelled(1).released) << "the tracked touch's cancel ends its drag";
    EXPECT_EQ(m.getCurrentColour(), kNoColour);
    EXPECT_FALSE(m.getTrackedTouch());
    // An empty-cell press next does not extend the old colour.
    m.onTouchBegan(3, {3, 3});
    m.onTouchMove(3, {3, 2});
    EXPECT_EQ(cell(m, {3, 2}).colour, kNoColour);
}

TEST(ClassicConnect, HintDrawsTheFirstWrongColourAndLocksIt) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});  // right cells, other order
    // Colour 0 is skipped although it was drawn from the other end, since the choice depends on
    // the cells covered and not on their order.
    EXPECT_EQ(m.chooseHint(), 1);
    const ClassicHintResult h = m.hint();
    ASSERT_TRUE(h.given);
    EXPECT_EQ(h.colour, 1);
    EXPECT_EQ(h.markers, (Cells{{0, 1}, {4, 1}}));
    EXPECT_EQ(pathOf(m, 1), m.getSolutionPaths().at(1));
    EXPECT_TRUE(cell(m, {2, 4}).locked);
    EXPECT_TRUE(cell(m, {4, 1}).locked);
    EXPECT_FALSE(m.onTouchBegan(1, {0, 1}).tracked) << "a locked cell takes no touch";
    EXPECT_EQ(m.chooseHint(), 2);
    // The hint finishes through the same release step as a finger, which is why it can win the
    // board and report it.
    EXPECT_TRUE(m.hint().release.won);
    EXPECT_FALSE(m.hasHint());
}

TEST(ClassicConnect, HintAcrossAPlayersPathCutsIt) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}});
    m.hint();  // colour 0 is missing: it is drawn, not crossing anything
    // Colour 1 runs through (1,4) and (2,4), which the player gave to colour 2. The crossed path
    // keeps only the cells before the first crossing and ends at (1,3).
    const ClassicHintResult h = m.hint();
    EXPECT_EQ(h.colour, 1);
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 1}, {1, 2}, {1, 3}}));
}

TEST(ClassicConnect, ResetRemovesEveryUnlockedPath) {
    ClassicConnectModel m = boardOf(kRim);
    draw(m, {{0, 0}, {1, 0}});
    draw(m, {{0, 1}, {0, 2}, {0, 3}});
    m.hint();  // colour 0
    draw(m, {{1, 1}, {2, 1}});
    // Only colour 0 is locked, by the hint, so it alone survives. The other colours lose their
    // paths, while their dots keep their colour and can be pressed again.
    m.resetLevel();
    EXPECT_EQ(pathOf(m, 0).size(), 5u);
    EXPECT_TRUE(pathOf(m, 1).empty());
    EXPECT_TRUE(pathOf(m, 2).empty());
    EXPECT_EQ(cell(m, {0, 2}).colour, kNoColour);
    EXPECT_FALSE(view(m, {0, 2}).tintShown);
    EXPECT_EQ(cell(m, {0, 1}).colour, 1);
}

TEST(ClassicConnect, TutorialTakesOnlyTheGuideAndWantsItExactly) {
    ClassicConnectModel m = boardOf(kRim, true);
    // The guide runs from dot to dot: its other end starts it too, and a wrong path from there goes.
    EXPECT_TRUE(m.onTouchBegan(1, {4, 0}).guideTaken);
    m.onTouchMove(1, {3, 0});
    EXPECT_EQ(m.onTouchEnd(1).guide, ClassicGuide::Mismatched);
    EXPECT_TRUE(pathOf(m, 0).empty());
    EXPECT_FALSE(m.onTouchBegan(1, {1, 1}).tracked);
    const ClassicPressResult press = m.onTouchBegan(1, {0, 0});
    EXPECT_TRUE(press.guideTaken);
    // The detour over (2,1) and (3,1) does join both dots, but it is not the solution path. In the
    // tutorial joining is not enough, so the release removes the path and the same guide stays in
    // force.
    for (CellPos p : Cells{{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 0}, {4, 0}}) m.onTouchMove(1, p);
    EXPECT_TRUE(m.isFullConnect(0));
    const ClassicReleaseResult wrong = m.onTouchEnd(1);
    EXPECT_EQ(wrong.guide, ClassicGuide::Mismatched);
    EXPECT_TRUE(wrong.guideHasMore);
    EXPECT_TRUE(pathOf(m, 0).empty());
    EXPECT_EQ(cell(m, {2, 1}).colour, kNoColour);
    const ClassicReleaseResult right = draw(m, m.getSolutionPaths().at(0));
    EXPECT_EQ(right.guide, ClassicGuide::Matched);
    EXPECT_TRUE(cell(m, {3, 0}).locked);
    EXPECT_EQ(m.getGuidePaths().begin()->first, 1);
    EXPECT_EQ(m.chooseHint(), 1);
    // A hint also serves the current guide: after colour 1 is drawn this way, the guide moves on
    // to colour 2, the last one.
    m.hint();
    const ClassicReleaseResult last = draw(m, m.getSolutionPaths().at(2));
    EXPECT_EQ(last.guide, ClassicGuide::Matched);
    EXPECT_FALSE(last.guideHasMore);
    EXPECT_TRUE(last.won);
}

TEST(ClassicConnect, RebuildEndsTheTutorial) {
    ClassicConnectModel m = boardOf(kRim, true);
    auto level = parseConnectLevel(kRim, LevelForm::Classic);
    ASSERT_TRUE(level);
    m.build(*level, false);
    EXPECT_FALSE(m.tutorialRunning());
    EXPECT_TRUE(m.onTouchBegan(1, {1, 1}).tracked);
}

void expectConsistent(const ClassicConnectModel& m, const std::string& where) {
    // Counts how many paths use each cell. The checks hold only between drags, because during a
    // crossing a far dot can lose its colour and a cell can belong to two paths.
    std::vector<int> uses(m.getCells().size(), 0);
    for (const auto& [colour, path] : m.getDrawnPaths()) {
        ASSERT_FALSE(path.empty()) << where;
        const localstc_normal_mode_connect_data& first = cell(m, path.front());
        EXPECT_TRUE(first.isDot && first.dotColour == colour) << where << ": path " << colour;
        for (size_t i = 0; i < path.size(); ++i) {
            const localstc_normal_mode_connect_data& c = cell(m, path[i]);
            ++uses[static_cast<size_t>(path[i].x * m.size() + path[i].y)];
            if (i > 0) {
                EXPECT_TRUE(ClassicConnectModel::isPointAround(path[i], path[i - 1]))
                    << where << ": gap in " << colour;
            }
            EXPECT_EQ(c.colour, colour) << where << ": cell of path " << colour;
            if (c.isDot && i > 0) {
                EXPECT_EQ(i, path.size() - 1) << where;
            }
        }
    }
    for (const localstc_normal_mode_connect_data& c : m.getCells()) {
        const int n = uses[static_cast<size_t>(c.col * m.size() + c.row)];
        if (c.isDot) {
            EXPECT_EQ(c.colour, c.dotColour) << where;
            EXPECT_LE(n, 1) << where;
        } else {
            // A plain cell has a colour exactly when one path runs through it, so neither a colour
            // left behind by a cut nor a cell shared by two paths gets through. Dots are checked
            // separately since they are coloured without a path.
            EXPECT_EQ(n, c.colour == kNoColour ? 0 : 1) << where << " at " << c.col << "," << c.row;
        }
    }
}

TEST(ClassicConnect, RandomTouchesKeepTheBoardConsistent) {
    std::mt19937 rng(1227);
    ClassicConnectModel m = boardOf(kRim);
    // Runs from one below to one above the valid 0 to 4, so touches beyond each edge of the board
    // are part of the mix.
    std::uniform_int_distribution<int> coord(-1, 5);
    std::uniform_int_distribution<int> action(0, 9);
    int wins = 0;
    int touch = 0;
    for (int step = 0; step < 5000; ++step) {
        if (m.isWon()) {
            ++wins;
            m = boardOf(kRim);
        }
        const CellPos p{coord(rng), coord(rng)};
        const int a = action(rng);
        // With no touch down, one action in ten is a hint, one a reset and the rest are presses
        // under a new id. During a drag, 0 to 6 move, 7 adds and cancels a second finger, and 8
        // and 9 release.
        if (!m.getTrackedTouch()) {
            if (a == 0)
                m.hint();
            else if (a == 1)
                m.resetLevel();
            else
                m.onTouchBegan(++touch, p);
        } else if (a < 7) {
            m.onTouchMove(touch, p);
        } else if (a == 7) {
            m.onTouchBegan(touch + 100, p);
            m.onTouchCancelled(touch + 100);
        } else {
            m.onTouchEnd(touch);
            expectConsistent(m, "step " + std::to_string(step));
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Guards the test itself: without a win the run would never have reached a finished board.
    EXPECT_GT(wins, 0);
}

// The hint as a replay with an update after every step, as the board reacts to a finger.
ClassicHintResult stepByStepHint(ClassicConnectModel& m) {
    ClassicHintResult result;
    const std::optional<int> colour = m.chooseHint();
    if (!colour) return result;
    const Cells solution = m.getSolutionPaths().at(*colour);
    // A refused start leaves given false. The result carries no markers and this replay locks no
    // cells itself, so the comparison looks at the colour, the win, the paths and the views only.
    if (!m.chooseFunc(solution.front())) return result;
    result.given = true;
    result.colour = *colour;
    for (size_t i = 1; i < solution.size(); ++i) {
        m.moveFunc(solution[i]);
        m.updateState();
    }
    result.release = m.endFunc();
    return result;
}

void expectSameBoard(const ClassicConnectModel& a, const ClassicConnectModel& b, const std::string& where) {
    EXPECT_EQ(a.getDrawnPaths(), b.getDrawnPaths()) << where;
    // Both boards must have the same size, as the cells and views of b are read with the indices
    // of a.
    for (size_t i = 0; i < a.getCells().size(); ++i) {
        const auto &x = a.getCells()[i], &y = b.getCells()[i];
        EXPECT_EQ(std::tie(x.colour, x.savedColour), std::tie(y.colour, y.savedColour))
            << where << " cell " << i;
        const auto &v = a.cellViews()[i], &w = b.cellViews()[i];
        EXPECT_EQ(std::tie(v.tintShown, v.tintColour, v.segmentShown, v.segmentColour, v.segmentDir),
                  std::tie(w.tintShown, w.tintColour, w.segmentShown, w.segmentColour, w.segmentDir))
            << where << " view " << i;
    }
    EXPECT_EQ(a.isWon(), b.isWon()) << where;
}

// The hint settles its crossings once after the replay; the board it leaves is the one a replay
// with an update after every step leaves, whatever the player drew before.
TEST(ClassicConnect, TheHintLeavesTheBoardAStepByStepReplayLeaves) {
    std::mt19937 rng(4099);
    int compared = 0;
    for (const char* text : {kRim, kThree}) {
        ClassicConnectModel m = boardOf(text);
        const int n = m.size();
        std::uniform_int_distribution<int> coord(0, n - 1);
        // The board is carried over from round to round, so strokes meet earlier paths and locked
        // hints. It is replaced only after a win.
        for (int round = 0; round < 300; ++round) {
            if (m.isWon()) m = boardOf(text);
            // A few random strokes, then the hint from that board.
            for (int stroke = 0; stroke < 2; ++stroke) {
                if (!m.onTouchBegan(1, {coord(rng), coord(rng)}).tracked) continue;
                for (int k = 0; k < 6; ++k) m.onTouchMove(1, {coord(rng), coord(rng)});
                m.onTouchEnd(1);
            }
            if (!m.hasHint()) continue;
            // The copy has to be taken before the hint, so that both ways start from the same
            // board. The test then goes on with the hinted one.
            ClassicConnectModel stepwise = m;
            const ClassicHintResult expected = stepByStepHint(stepwise);
            const ClassicHintResult got = m.hint();
            ASSERT_TRUE(got.given);
            EXPECT_EQ(got.colour, expected.colour);
            EXPECT_EQ(got.release.won, expected.release.won);
            expectSameBoard(m, stepwise, std::string(text).substr(0, 8) + " round " + std::to_string(round));
            if (::testing::Test::HasFailure()) return;
            ++compared;
        }
    }
    // Rounds without a hint to give are skipped, so this makes sure that enough of the 600 rounds
    // were really compared.
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace colorlink
