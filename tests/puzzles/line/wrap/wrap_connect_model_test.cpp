/*
 * Checks a colour-linking board whose opposite edges can be joined, driving the model with
 * positions and no view. Level text is parsed and built into a board; a press, moves and a release
 * then draw a path, and the tests read back the paths, the cell views and the ring of positions
 * just outside the board. Touching the ring crosses an edge, because the model turns a ring
 * position into a board cell. The release reports whether a colour is complete, the board is won
 * or a tutorial guide is matched. The shipped levels are finally played by hand, by hints and by
 * guides.
 */
#include "puzzles/line/colorlink/wrap_connect_model.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"

namespace colorlink {
namespace {

using Cells = std::vector<CellPos>;

// Row 2 wraps; colour 2 runs (1,2) (0,2), across to (4,2), then (3,2) (2,2).
constexpr const char* kRowWrap =
    "5|0|0_2|0_0,1_0,2_0,3_0,4_0+0_1,1_1,2_1,3_1,4_1+1_2,0_2,4_2,3_2,2_2+0_3,1_3,2_3,3_3,4_3+0_4,1_4,2_4,3_4,"
    "4_4";
// Same rows, but row 2's dots sit on its wrap cells and column 2 wraps too.
constexpr const char* kWrapDots =
    "5|0|0_2+2_0|0_0,1_0,2_0,3_0,4_0+0_1,1_1,2_1,3_1,4_1+0_2,1_2,2_2,3_2,4_2+0_3,1_3,2_3,3_3,4_3+0_4,1_4,2_4,"
    "3_4,4_4";

// The first field of the text is the board size, the third the wrap cells and the fourth the
// solution paths, with x_y cells separated by commas and paths by plus signs. Colours count from 0
// in path order, so the third path is colour 2.
WrapConnectModel boardOf(const char* text, bool tutorial = false) {
    WrapConnectModel m;
    auto level = parseWrapLevel(text);
    // ASSERT macros need a void function, so this one uses EXPECT and guards the access itself. A
    // text that fails to parse yields a board that was never built.
    EXPECT_TRUE(level);
    if (level) {
        EXPECT_TRUE(m.build(*level, tutorial));
    }
    return m;
}

// Cells are passed on as given, so the list may contain ring positions. Only the press is checked
// here; refused moves show up in the path or in the result. The list must not be empty.
ReleaseResult draw(WrapConnectModel& m, const Cells& cells) {
    EXPECT_TRUE(m.touchBegan(cells.front()).accepted);
    for (size_t i = 1; i < cells.size(); ++i) m.touchMove(cells[i]);
    return m.touchEnd();
}

// Returns a copy, so a result kept by a test does not change with later moves. A colour with
// nothing drawn gives an empty path.
Cells pathOf(const WrapConnectModel& m, int colour) {
    auto it = m.getDrawnPaths().find(colour);
    return it == m.getDrawnPaths().end() ? Cells{} : it->second;
}

const CellView& view(const WrapConnectModel& m, CellPos p) {
    // Views are stored column by column: on a board of 5, cell (4,2) is at 4 * 5 + 2 = 22.
    return m.cellViews()[static_cast<size_t>(p.x * m.size() + p.y)];
}

TEST(WrapLevel, ParsesPairsFromTheirEdgeCell) {
    auto level = parseWrapLevel("5|0|0_2+3_0+0_0|0_0,1_0+0_4,1_4");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->pairs.size(), 3u);
    // 0_2 lies on the left edge, so its partner keeps the row and takes x = 5 - 1 = 4. 3_0 keeps
    // its column and takes y = 4 in the same way.
    EXPECT_EQ(level->pairs[0].second, (CellPos{4, 2}));
    EXPECT_TRUE(level->pairs[0].horizontal);
    EXPECT_EQ(level->pairs[1].second, (CellPos{3, 4}));
    EXPECT_FALSE(level->pairs[1].horizontal);
    // The corner pairs across the rows.
    EXPECT_EQ(level->pairs[2].second, (CellPos{4, 0}));
    EXPECT_TRUE(level->pairs[2].horizontal);

    // The word null stands for no wrap cells and still gives a valid level.
    auto none = parseWrapLevel("5|0|null|0_0,1_0");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->pairs.empty());
}

TEST(WrapLevel, RejectsBadWrapCells) {
    for (const char* text : {
             "5|0|2_2|0_0,1_0",      // on neither wrapping edge
             "5|0|0_5|0_0,1_0",      // off the board
             "5|0|-1_0|0_0,1_0",     // off the board
             "5|0|0_2+0_2|0_0,1_0",  // listed twice
             "5|0|x_2|0_0,1_0",      // not a number
             "2|0|0_1|0_0,1_0",      // too small to wrap
             "5|0|0_2",              // fields missing
             "5|0|0_2|0_0",          // bad board part
         }) {
        // The text is added to the message because all cases share this one check.
        EXPECT_FALSE(parseWrapLevel(text)) << text;
    }
}

TEST(WrapBoard, WarpCellsCopiesAndFlags) {
    WrapConnectModel m = boardOf("5|0|0_2|0_0,1_0+0_4,1_4");
    // The listed cell comes first and its derived partner second.
    EXPECT_EQ(m.getWarpCells(), (Cells{{0, 2}, {4, 2}}));
    ASSERT_EQ(m.getVirtualCells().size(), 2u);
    // Each copy puts a wrap cell beyond the opposite edge: (4,2) appears at (-1,2), just left of
    // its partner (0,2), and (0,2) appears at (5,2).
    EXPECT_EQ(m.getVirtualCells()[0].cell, (CellPos{4, 2}));
    EXPECT_EQ(m.getVirtualCells()[0].ring, (CellPos{-1, 2}));
    EXPECT_EQ(m.getVirtualCells()[1].cell, (CellPos{0, 2}));
    EXPECT_EQ(m.getVirtualCells()[1].ring, (CellPos{5, 2}));
    EXPECT_TRUE(m.wrapsHorizontally());
    EXPECT_FALSE(m.wrapsVertically());
    EXPECT_EQ(m.partnersOf({0, 2}), (Cells{{4, 2}}));
    EXPECT_TRUE(m.partnersOf({0, 3}).empty());

    // The bottom-right corner listed on its own pairs up the column, not across the row.
    WrapConnectModel corner = boardOf("5|0|4_0|0_0,1_0+0_4,1_4");
    // Only x = 0 pairs across the row. 4_0 has x = 4 and y = 0, so it pairs with (4,4), whereas
    // 0_0 in the parsing test pairs with (4,0).
    EXPECT_EQ(corner.partnersOf({4, 0}), (Cells{{4, 4}}));
    EXPECT_TRUE(corner.partnersOf({0, 0}).empty());
    EXPECT_TRUE(corner.wrapsVertically());
    EXPECT_EQ(corner.transformPos({4, -1}), (CellPos{4, 4}));
}

TEST(WrapBoard, TouchLocationsMapToCellsAndRing) {
    const WrapGeometry g = WrapGeometry::make(1080, 700, 5);
    // The width less a margin of 10 on each side holds the 5 cells and one ring cell at either
    // end: 1060 / 7 is about 151.43. The board itself starts one ring cell in, at 10 + 151.43 =
    // 161.43.
    EXPECT_NEAR(g.cell, 1060.0f / 7, 1e-3);
    EXPECT_NEAR(g.left, 161.43f, 0.01);
    const float c = g.cell;
    struct Case {
        Point at;
        CellPos cell;
    };
    // The ring spans x from 10 to 1070, so 1070 still counts as the right side and 9 is outside.
    // The four ring corners belong to no cell, since a step over a corner would cross two edges at
    // once.
    for (const Case& k : std::vector<Case>{
             {{g.left + 0.5f * c, 700 + 0.5f * c}, {0, 0}},
             {{g.left - 0.5f * c, 700 + 2.5f * c}, {-1, 2}},
             {{g.left + 5.5f * c, 700 + 2.5f * c}, {5, 2}},
             {{g.left + 2.5f * c, 700 - 0.5f * c}, {2, -1}},
             {{1070, 700 + 2.5f * c}, {5, 2}},  // last unit of the ring's right side
             {{g.left + 2.5f * c, 700 + 6 * c}, {2, 5}},
             {{g.left - 0.5f * c, 700 - 0.5f * c}, kNoCell},  // ring corner
             {{g.left + 5.5f * c, 700 + 5.5f * c}, kNoCell},
             {{9, 700 + 2.5f * c}, kNoCell},
             {{g.left + 2.5f * c, 700 - c - 1}, kNoCell},
         }) {
        EXPECT_EQ(g.cellAt(k.at), k.cell) << k.at.x << "," << k.at.y;
    }
    // The ring cell left of the board begins at the margin, so its centre is 10 plus half a cell.
    const Point centre = g.centre({-1, 0});
    EXPECT_NEAR(centre.x, 10 + c / 2, 1e-3);
    EXPECT_NEAR(centre.y, 700 + c / 2, 1e-3);
}

TEST(WrapBoard, RingPositionsStandForCells) {
    WrapConnectModel m = boardOf("5|0|0_2|0_0,1_0+0_4,1_4");
    struct Case {
        CellPos touched;
        CellPos cell;
    };
    for (const Case& k : std::vector<Case>{
             {{-1, 2}, {4, 2}},
             {{5, 2}, {0, 2}},
             {{-1, 3}, {4, 3}},  // the axis wraps, the row does not
             {{2, -1}, {2, 0}},  // no vertical pairs: the adjacent cell
             {{2, 5}, {2, 4}},
             {{3, 3}, {3, 3}},
         }) {
        // The mapping goes by axis and not by row, so a ring position can stand for a far cell
        // that is no wrap partner. Whether a step may join is decided separately.
        EXPECT_EQ(m.transformPos(k.touched), k.cell) << k.touched.x << "," << k.touched.y;
    }
}

TEST(WrapPlay, PressInTheRingNeedsAWrapCell) {
    WrapConnectModel m = boardOf(kWrapDots);
    EXPECT_FALSE(m.touchBegan({-1, 3}).accepted);  // stands for (4,3): no wrap cell
    EXPECT_FALSE(m.touchBegan({4, -1}).accepted);  // (4,0): no wrap cell on that column
    EXPECT_TRUE(m.touchBegan({-1, 2}).accepted);   // the dot (4,2)
    EXPECT_EQ(m.getCurrentColour(), 2);
    // The path records the board cell (4,2) and not the ring position that was pressed.
    EXPECT_EQ(pathOf(m, 2), (Cells{{4, 2}}));
}

TEST(WrapPlay, DragAcrossTheEdgeJoinsThePartner) {
    WrapConnectModel m = boardOf(kRowWrap);
    ASSERT_TRUE(m.touchBegan({1, 2}).accepted);
    m.touchMove({0, 2});
    m.touchMove({-1, 2});
    // The finger at (-1,2) adds (4,2), the partner of the path's last cell.
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 2}, {0, 2}, {4, 2}}));
    // A segment on (4,2) would have to run across the whole board to reach (0,2). The link is
    // shown by two strips in the ring instead, one for each side of the step.
    EXPECT_FALSE(view(m, {4, 2}).segmentShown);
    EXPECT_TRUE(view(m, {0, 2}).segmentShown);
    const RingView& ring = m.ringView();
    ASSERT_EQ(ring.strips.size(), 2u);
    EXPECT_EQ(ring.strips[0].cell, (CellPos{4, 2}));
    EXPECT_EQ(ring.strips[0].rotation, 0);
    EXPECT_EQ(ring.strips[1].cell, (CellPos{0, 2}));
    EXPECT_EQ(ring.strips[1].rotation, 180);
    EXPECT_TRUE(ring.squares.empty()) << "the path being drawn shows no ring squares";

    // The circle repeats the finger on the far side, shifted by the board size: -1 + 5 = 4.
    const PartnerCircle partner = m.partnerCircle({-1, 2});
    EXPECT_EQ(partner.action, PartnerCircleAction::Show);
    EXPECT_EQ(partner.cell, (CellPos{4, 2}));
    EXPECT_EQ(partner.shiftX, 5);
    EXPECT_EQ(partner.shiftY, 0);
    EXPECT_EQ(m.partnerCircle({2, 2}).action, PartnerCircleAction::Hide);
    EXPECT_EQ(m.partnerCircle(kNoCell).action, PartnerCircleAction::Hide);

    // Back on the board from (4,2) to the dot (2,2).
    m.touchMove({3, 2});
    m.touchMove({2, 2});
    // The same cell gave Hide before the path reached it and gives Keep now that it is the path's
    // end.
    EXPECT_EQ(m.partnerCircle({2, 2}).action, PartnerCircleAction::Keep);
    const ReleaseResult r = m.touchEnd();
    EXPECT_EQ(r.completedColour, 2);
    // The squares held back during the drag appear once the path is released, one for each wrap
    // cell it uses.
    ASSERT_EQ(m.ringView().squares.size(), 2u);
    EXPECT_EQ(m.ringView().squares[0].copy.ring, (CellPos{5, 2}));
    EXPECT_EQ(m.ringView().squares[0].copy.rotation, 0);
    EXPECT_EQ(m.ringView().squares[0].colour, 2);
    EXPECT_EQ(m.ringView().squares[1].copy.ring, (CellPos{-1, 2}));
    EXPECT_EQ(m.ringView().squares[1].copy.rotation, -180);
}

TEST(WrapPlay, NoPartnerNoJoin) {
    WrapConnectModel m = boardOf(kRowWrap);
    ASSERT_TRUE(m.touchBegan({0, 3}).accepted);
    m.touchMove({-1, 3});  // stands for (4,3), the other dot, but row 3 does not wrap
    EXPECT_EQ(pathOf(m, 3), (Cells{{0, 3}}));
    // The partner circle depends on where the finger is, not on whether the join was accepted.
    EXPECT_EQ(m.partnerCircle({-1, 3}).action, PartnerCircleAction::Show);
}

TEST(WrapPlay, OnlyBoardCellsCutThePathBack) {
    WrapConnectModel m = boardOf(kRowWrap);
    ASSERT_TRUE(m.touchBegan({1, 2}).accepted);
    m.touchMove({0, 2});
    m.touchMove({-1, 2});
    m.touchMove({3, 2});
    m.touchMove({5, 2});  // stands for (0,2), on the path
    // The path is (1,2), (0,2), (4,2), (3,2). Reaching (0,2) through the ring leaves all four,
    // while touching the board cell itself cuts back to two.
    EXPECT_EQ(pathOf(m, 2).size(), 4u);
    m.touchMove({0, 2});
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 2}, {0, 2}}));
}

TEST(WrapPlay, RingArrowsOfWrapDotsHideAcrossAWrapStep) {
    WrapConnectModel m = boardOf(kWrapDots);
    const RingView& before = m.ringView();
    // Arrows belong to dots on wrap cells. (2,0) and (2,4) also wrap but lie in the middle of
    // their paths, so they get none.
    ASSERT_EQ(before.arrows.size(), 2u);
    EXPECT_EQ(before.arrows[0].dot, (CellPos{4, 2}));
    EXPECT_EQ(before.arrows[0].ring, (CellPos{-1, 2}));
    EXPECT_EQ(before.arrows[0].rotation, 0);
    EXPECT_EQ(before.arrows[1].dot, (CellPos{0, 2}));
    EXPECT_EQ(before.arrows[1].rotation, 180);
    // (0,2) to (4,2) across the edge is the whole path.
    const ReleaseResult r = draw(m, {{0, 2}, {-1, 2}});
    EXPECT_EQ(r.completedColour, 2);
    for (const RingArrow& a : m.ringView().arrows) EXPECT_FALSE(a.shown);
    // Column 2's pair (2,0)-(2,4) gives vertical strips.
    WrapConnectModel v = boardOf("5|0|2_0|2_1,2_0,2_4,2_3+0_0,1_0+3_0,4_0");
    // (2,-1) stands for (2,4), which makes the path (2,1), (2,0), (2,4), (2,3) with one vertical
    // wrap step.
    draw(v, {{2, 1}, {2, 0}, {2, -1}, {2, 3}});
    ASSERT_EQ(v.ringView().strips.size(), 2u);
    EXPECT_EQ(v.ringView().strips[0].cell, (CellPos{2, 4}));
    EXPECT_EQ(v.ringView().strips[0].rotation, -90);
    EXPECT_EQ(v.ringView().strips[1].rotation, 90);
}

TEST(WrapPlay, FullBoardWinsAndThenRefusesPresses) {
    WrapConnectModel m = boardOf(kRowWrap);
    auto level = parseWrapLevel(kRowWrap);
    ASSERT_TRUE(level);
    ReleaseResult last;
    // These are board cells, so colour 2 goes from (0,2) straight to (4,2) with no ring position
    // between. The win shows that partners join this way too.
    for (const auto& [colour, path] : level->board.solutionPaths) last = draw(m, path);
    EXPECT_TRUE(last.won);
    EXPECT_TRUE(m.isWon());
    EXPECT_FALSE(m.onTouchBegan(1, {1, 2}));
    EXPECT_FALSE(m.hasHint());
}

TEST(WrapPlay, HintDrawsAWrapPathWholeAndLocksIt) {
    WrapConnectModel m = boardOf(kRowWrap);
    // The third hint is the one that reaches colour 2.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.hint().given);
    EXPECT_EQ(pathOf(m, 2), (Cells{{1, 2}, {0, 2}, {4, 2}, {3, 2}, {2, 2}}));
    for (CellPos p : pathOf(m, 2)) EXPECT_TRUE(m.getModeConnectpieceDataByPos(p)->locked);
    // A locked wrap cell is no start for a wrap step.
    EXPECT_FALSE(m.touchBegan({-1, 2}).accepted);
    // A reset keeps the paths given by hints, so all five cells are still there.
    m.resetLevel();
    EXPECT_EQ(pathOf(m, 2).size(), 5u);
    while (m.hasHint()) m.hint();
    EXPECT_TRUE(m.isWon());
}

TEST(WrapGuides, SplitAtTheFirstWrapStep) {
    PathMap solution;
    solution[0] = {{0, 0}, {1, 0}};
    solution[1] = {{2, 2}, {1, 2}, {0, 2}, {4, 2}, {4, 3}, {0, 3}};
    // Guides are numbered from 1. The path without a wrap step stays whole and the other is cut
    // after (0,2) to (4,2), so two paths make three guides.
    const PathMap guides = WrapConnectModel::splitGuides(solution, 5);
    ASSERT_EQ(guides.size(), 3u);
    EXPECT_EQ(guides.begin()->first, 1);
    EXPECT_EQ(guides.at(1), solution[0]);
    EXPECT_EQ(guides.at(2), (Cells{{2, 2}, {1, 2}, {0, 2}, {4, 2}}));
    // Starts on the cell where the first part ended, so the two parts share (4,2). The later wrap
    // step from (4,3) to (0,3) stays inside this part.
    EXPECT_EQ(guides.at(3), (Cells{{4, 2}, {4, 3}, {0, 3}}));  // no second split

    // A wrap step onto the far dot keeps the path whole.
    PathMap ending;
    ending[0] = {{1, 2}, {0, 2}, {4, 2}};
    // A cut here would leave a second part of just one cell, with nothing to draw.
    EXPECT_EQ(WrapConnectModel::splitGuides(ending, 5).at(1), ending[0]);
}

TEST(WrapGuides, TutorialTakesAWrapPathInTwoParts) {
    WrapConnectModel m = boardOf(kRowWrap, true);
    // Five colours, and the one with a wrap step counts twice.
    ASSERT_EQ(m.getGuidePaths().size(), 6u);
    for (int k = 0; k < 2; ++k) {
        // Copied because a matched guide leaves the map while the test is still working through
        // it.
        const Cells guide = m.getGuidePaths().begin()->second;
        ASSERT_EQ(draw(m, guide).guide, GuideOutcome::Matched);
    }
    // First part: into the left ring, which stands for (4,2).
    ASSERT_TRUE(m.touchBegan({1, 2}).guideTaken);
    m.touchMove({0, 2});
    m.touchMove({-1, 2});
    ReleaseResult first = m.touchEnd();
    EXPECT_EQ(first.guide, GuideOutcome::Matched);
    // Tells that the same colour has another part to draw.
    EXPECT_TRUE(first.guideHasMore);
    EXPECT_TRUE(m.getModeConnectpieceDataByPos({4, 2})->locked);
    // Second part starts on the locked cell across the step.
    ASSERT_TRUE(m.touchBegan({4, 2}).accepted);
    m.touchMove({3, 2});
    m.touchMove({2, 2});
    EXPECT_EQ(m.touchEnd().guide, GuideOutcome::Matched);
    ReleaseResult last;
    while (!m.getGuidePaths().empty()) last = draw(m, m.getGuidePaths().begin()->second);
    EXPECT_TRUE(last.won);
}

struct Record {
    int id = 0;
    std::string text;
};

// Reads the id and the level text of each row. A missing file gives empty text, which counts as a
// parse error, so the caller gets no records and its id check fails as well.
std::vector<Record> readWrapTable() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_ModeConnectWrap.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<Record> records;
    EXPECT_FALSE(doc.HasParseError());
    if (doc.HasParseError() || !doc.IsArray()) return records;
    for (const auto& r : doc.GetArray()) {
        // The order of the tests matters: the array check and the size come before the fields are
        // indexed. A row of the wrong shape is reported and left out.
        const bool shaped =
            r.IsArray() && r.Size() == 4 && r[0].IsInt() && r[1].IsInt() && r[2].IsInt() && r[3].IsString();
        EXPECT_TRUE(shaped) << "fields I, I, I, S";
        if (shaped) records.push_back(Record{r[0].GetInt(), r[3].GetString()});
    }
    return records;
}

// The ring position a finger crosses into for a wrap step from a to b.
CellPos ringFor(CellPos a, CellPos b, int n) {
    if (a.y == b.y && std::abs(a.x - b.x) == n - 1) return CellPos{b.x == n - 1 ? -1 : n, b.y};
    if (a.x == b.x && std::abs(a.y - b.y) == n - 1) return CellPos{b.x, b.y == n - 1 ? -1 : n};
    return b;
}

TEST(WrapShippedLevels, EveryLevelWrapsAndIsSolvable) {
    const std::vector<Record> records = readWrapTable();
    std::set<int> ids;
    for (const Record& r : records) ids.insert(r.id);
    std::set<int> expected;
    for (int id = 46; id <= 55; ++id) expected.insert(id);
    // Comparing sets catches a missing level as well as an extra one.
    EXPECT_EQ(ids, expected);
    for (const Record& r : records) {
        auto level = parseWrapLevel(r.text);
        ASSERT_TRUE(level) << r.id;
        EXPECT_FALSE(level->pairs.empty()) << r.id;
        EXPECT_LE(level->board.solutionPaths.size(), 14u) << r.id;
        const int n = level->board.size;

        WrapConnectModel byHand;
        ASSERT_TRUE(byHand.build(*level, false));
        bool wrapped = false;
        for (const auto& [colour, path] : level->board.solutionPaths) {
            ASSERT_TRUE(byHand.onTouchBegan(1, path.front())) << r.id;
            for (size_t i = 1; i < path.size(); ++i) {
                const CellPos via = ringFor(path[i - 1], path[i], n);
                // A changed position means that this step crossed an edge; one such step in the
                // level is enough.
                wrapped = wrapped || !(via == path[i]);
                byHand.onTouchMove(1, via);
            }
            byHand.onTouchEnd(1);
            // Equality shows that the ring positions were stored as board cells and that no move
            // was dropped.
            EXPECT_EQ(pathOf(byHand, colour), path) << r.id << " colour " << colour;
        }
        EXPECT_TRUE(wrapped) << r.id << " has a wrap step";
        EXPECT_TRUE(byHand.isWon()) << r.id;

        WrapConnectModel byHints;
        ASSERT_TRUE(byHints.build(*level, false));
        while (byHints.hasHint()) ASSERT_TRUE(byHints.hint().given);
        EXPECT_TRUE(byHints.isWon()) << r.id << " by hints";

        WrapConnectModel tutorial;
        ASSERT_TRUE(tutorial.build(*level, true));
        ReleaseResult last;
        while (!tutorial.getGuidePaths().empty() && !tutorial.isWon()) {
            const Cells guide = tutorial.getGuidePaths().begin()->second;
            ASSERT_TRUE(tutorial.touchBegan(guide.front()).guideTaken) << r.id;
            // The guide holds board cells, so each wrap step is turned into the ring position a
            // finger would cross.
            for (size_t i = 1; i < guide.size(); ++i) tutorial.touchMove(ringFor(guide[i - 1], guide[i], n));
            last = tutorial.touchEnd();
            // Stops at the first mismatch, since a guide that stays in the map would be tried
            // again without end.
            ASSERT_EQ(last.guide, GuideOutcome::Matched) << r.id;
        }
        EXPECT_TRUE(tutorial.isWon()) << r.id << " by its guides";
    }
}

}  // namespace
}  // namespace colorlink
