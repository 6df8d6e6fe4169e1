/*
 * Checks the fill puzzle from its level strings to the finished path. Tests parse a string, build
 * a FillModel from it and feed touches, whose results report redraw, sound, win and the end of the
 * demo, while the drawn cells show the path itself. Hints and the tutorial are followed on the
 * same model, and the geometry is checked apart from it by mapping points to cells. The last test
 * plays the solutions in the shipped table.
 */
#include "puzzles/line/cellfill/fill_model.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include "puzzles/common/random_source.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "build_config.h"

namespace cellfill {
namespace {

using Cells = std::vector<Cell>;

// A string that does not parse is reported and an unbuilt model returned, as gtest's ASSERT macros
// cannot be used in a function that returns a value. Colour 0 is fixed so that no random source is
// needed.
FillModel boardOf(const char* text, bool tutorial = false) {
    FillModel m;
    auto level = parseFillLevel(text);
    EXPECT_TRUE(level) << text;
    if (level) {
        EXPECT_TRUE(m.build(*level, tutorial, 0));
    }
    return m;
}

TEST(FillLevel, ParsesCellsInSolutionOrder) {
    // The fields are columns, rows and the cells as column_row. The order of the cells is the
    // path, with its start first, so consecutive cells must be neighbours.
    auto level = parseFillLevel("3|2|0_0,1_0,1_1,2_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->cols, 3);
    EXPECT_EQ(level->rows, 2);
    EXPECT_EQ(level->solution, (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
}

TEST(FillLevel, RejectsBadStrings) {
    // The cells of "13|1|0_0,1_0" are valid in themselves, so it is the width of 13 that is
    // refused.
    for (const char* text : {
             "", "null", "3|1", "3|1|0_0,1_0|x", "0|1|0_0,1_0", "13|1|0_0,1_0", "a|1|0_0,1_0",
             "3|1|0_0",          // one cell
             "3|1|0_0,3_0",      // off the grid
             "3|1|0_0,1_0,0_0",  // twice
             "3|2|0_0,1_1",      // no neighbour step
             "3|1|0_0,1",        // half a cell
             "3|1|0_0,1_0x",     // trailing junk
         }) {
        EXPECT_FALSE(parseFillLevel(text)) << text;
    }
}

TEST(FillGeometry, CellsGapsAndSlack) {
    const FillGeometry g = FillGeometry::make(1080, 1920, 5, 3);
    // Cells are 156 wide with gaps of 24, a pitch of 180. Five columns take 780 + 96 = 876, so on
    // a width of 1080 the origin is 540 - 438 = 102.
    EXPECT_FLOAT_EQ(g.originX, 540 - (5 * 156 + 4 * 24) / 2.0f);
    // The last column has no gap after it, hence the 24 taken off: 102 + 900 - 24 = 978.
    const float right = g.originX + 5 * 180 - 24;
    const float midY = g.centreY(1);
    struct Case {
        float x;
        Cell cell;
    };
    for (const Case& c : std::vector<Case>{
             {g.originX + 10, {0, 1}},
             {g.originX + 156 + 12, kNoFillCell},  // in a gap
             {g.originX + 180, {1, 1}},
             {g.originX - 50, {0, 1}},
             {g.originX - 51, kNoFillCell},
             {right - 1, {4, 1}},
             // The right-hand slack runs 50 from origin + 5 x 168, 14 past the grid's edge.
             {right + 14, {4, 1}},
             {right + 15, kNoFillCell},
             {right + 20, kNoFillCell},
         }) {
        EXPECT_EQ(g.cellAt(c.x, midY), c.cell) << c.x;
    }
    EXPECT_EQ(g.cellAt(g.centreX(2), g.originY - 20), (Cell{2, 0}));
    const float top = g.originY + 3 * 180 - 24;  // three rows: 50 from origin + 504, 38 past the top
    EXPECT_EQ(g.cellAt(g.centreX(2), top + 38), (Cell{2, 2}));
    EXPECT_EQ(g.cellAt(g.centreX(2), top + 39), kNoFillCell);
    // Seven columns: the point lies inside the last column, nothing right of the grid is taken.
    const FillGeometry wide = FillGeometry::make(1400, 1920, 7, 1);
    // With seven columns the right-hand slack would end at 7 x 168 + 50 = 1226 from the origin,
    // short of the grid's edge at 1236, so it adds nothing there.
    EXPECT_EQ(wide.cellAt(wide.originX + 7 * 180 - 24 - 1, wide.centreY(0)), (Cell{6, 0}));
    EXPECT_EQ(wide.cellAt(wide.originX + 7 * 180 - 24 + 1, wide.centreY(0)), kNoFillCell);

    const Rect up = g.bridge({1, 1}, {1, 2});
    EXPECT_FLOAT_EQ(up.width, 0.86f * 156);
    // Neighbouring centres lie 180 apart and 0.86 x 156 is 134.16, so the bridge is 180 - 134.16 =
    // 45.84 long. That is the same as 156 - 134.16 + 24.
    EXPECT_FLOAT_EQ(up.height, 156 - 0.86f * 156 + 24);
    // The rectangle's y is its centre, halfway between the two cells, not its lower edge.
    EXPECT_FLOAT_EQ(up.y, (g.centreY(1) + g.centreY(2)) / 2);
    const Rect side = g.bridge({1, 1}, {0, 1});
    EXPECT_FLOAT_EQ(side.width, 156 - 0.86f * 156 + 24);
    EXPECT_FLOAT_EQ(side.height, 0.86f * 156);
}

TEST(FillPlay, ARowDraggedRightWins) {
    FillModel m = boardOf("3|1|0_0,1_0,2_0");
    // The start is drawn as soon as the board is built, so a path of three cells needs two
    // touches.
    EXPECT_EQ(m.drawnCells(), (Cells{{0, 0}}));
    EXPECT_EQ(m.touch({1, 0}).sound, kSoundStep);
    const FillTouchResult last = m.touch({2, 0});
    EXPECT_EQ(last.sound, kSoundWin);
    EXPECT_TRUE(last.won);
    EXPECT_TRUE(m.isOver());
    EXPECT_FALSE(m.touch({1, 0}).redraw) << "touches are ignored once solved";
    EXPECT_FALSE(m.hasHint());
    // On a solved board the reset keeps the finished path; GrowthAndCutBack shows that an unsolved
    // one goes back to its start.
    m.resetLevel();
    EXPECT_EQ(m.drawnCells().size(), 3u);
}

TEST(FillPlay, GrowthAndCutBack) {
    // 3x3 with a hole at (1,1): the ring.
    FillModel m = boardOf("3|3|0_0,1_0,2_0,2_1,2_2,1_2,0_2,0_1");
    struct Step {
        Cell touched;
        bool redraw;
        int sound;
        Cells after;
    };
    // The steps run on one model, so each row depends on the path the row before it left. Moving
    // or removing a row changes what the later ones should expect.
    const std::vector<Step> steps = {
        {{1, 1}, false, 0, {{0, 0}}},                          // a hole
        {{1, 0}, true, kSoundStep, {{0, 0}, {1, 0}}},          // neighbour
        {{2, 1}, false, 0, {{0, 0}, {1, 0}}},                  // diagonal
        {{2, 0}, true, kSoundStep, {{0, 0}, {1, 0}, {2, 0}}},  //
        {{2, 2}, false, 0, {{0, 0}, {1, 0}, {2, 0}}},          // two away
        {{2, 0}, true, 0, {{0, 0}, {1, 0}, {2, 0}}},           // the last cell: no change
        {{1, 0}, true, 0, {{0, 0}, {1, 0}}},                   // cut back
        {{0, 0}, true, 0, {{0, 0}}},                           // back to the start
        {{0, 0}, true, 0, {{0, 0}}},                           // the start stays
        {{0, 1}, true, kSoundStep, {{0, 0}, {0, 1}}},          // another way round
    };
    // Redraw and sound are separate answers: touching the last cell again, or cutting back, asks
    // for a redraw with sound 0, while a refused cell gives neither.
    for (size_t i = 0; i < steps.size(); ++i) {
        const FillTouchResult r = m.touch(steps[i].touched);
        EXPECT_EQ(r.redraw, steps[i].redraw) << i;
        EXPECT_EQ(r.sound, steps[i].sound) << i;
        EXPECT_EQ(m.drawnCells(), steps[i].after) << i;
    }
    m.resetLevel();
    EXPECT_EQ(m.drawnCells(), (Cells{{0, 0}}));
}

TEST(FillHint, FiveCellsAPressThenNothing) {
    FillModel m = boardOf("4|3|0_0,1_0,2_0,3_0,3_1,2_1,1_1,0_1,0_2,1_2,2_2,3_2");
    struct Press {
        size_t revealed;
        size_t steps;
    };
    // Steps join cells, so the first five cells give four steps. The second press also joins cell
    // 5 to cell 6 and gives five, and the last gives two: 11 steps for 12 cells.
    for (const Press& p : std::vector<Press>{{5, 4}, {10, 5}, {12, 2}}) {
        ASSERT_TRUE(m.hasHint());
        const auto steps = m.hint();
        EXPECT_EQ(m.hintCells().size(), p.revealed);
        EXPECT_EQ(steps.size(), p.steps);
        EXPECT_EQ(steps.back().second, m.hintCells().back());
        // hintStep() is the index of the last revealed cell, counted from 0, hence one less than
        // the number revealed.
        EXPECT_EQ(m.hintStep(), static_cast<int>(p.revealed) - 1);
    }
    EXPECT_FALSE(m.hasHint()) << "all revealed: the button costs nothing";
    EXPECT_TRUE(m.hint().empty());
    EXPECT_EQ(m.drawnCells().size(), 1u) << "the hint draws no path";
}

TEST(FillPlay, TutorialStopsAtTheFirstLevelCellTouch) {
    FillModel m = boardOf("3|1|0_0,1_0,2_0", true);
    // A point off the level does not end the demo, but the start cell does, although touching it
    // leaves the path as it was.
    EXPECT_FALSE(m.touch({5, 5}).stopDemo);
    EXPECT_TRUE(m.tutorialRunning());
    EXPECT_TRUE(m.touch({0, 0}).stopDemo);
    EXPECT_FALSE(m.tutorialRunning());
    EXPECT_FALSE(m.touch({1, 0}).stopDemo);
    m.showNewGuide();
    // This cell is already the end of the path, so ending the demo does not depend on the path
    // growing.
    EXPECT_TRUE(m.touch({1, 0}).stopDemo) << "the release started it again";
    m.touch({2, 0});
    m.showNewGuide();
    EXPECT_FALSE(m.tutorialRunning()) << "not on a solved board";
}

TEST(FillPlay, PathColourIsDrawnPerBoard) {
    auto level = parseFillLevel("3|1|0_0,1_0,2_0");
    ASSERT_TRUE(level);
    // One source serves the 60 boards. Seeding a new one inside the loop would draw the same
    // colour each time.
    puzzles::SeededRandom rng(3);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        FillModel m;
        ASSERT_TRUE(m.build(*level, false, std::nullopt, &rng));
        ASSERT_GE(m.pathColour(), 0);
        ASSERT_LT(m.pathColour(), 10);
        seen.insert(m.pathColour());
    }
    // More than five of the ten colours must turn up, which a draw stuck on a few values would
    // miss.
    EXPECT_GT(seen.size(), 5u);
    FillModel fixed;
    // A colour passed in is used as the index and no random source is needed.
    ASSERT_TRUE(fixed.build(*level, false, 7));
    EXPECT_EQ(kFillPathColours[static_cast<size_t>(fixed.pathColour())], 0x4EDC47u);
    // A level without cells is refused by build().
    EXPECT_FALSE(FillModel().build(FillLevel{}, false));
}

TEST(FillShippedLevels, EveryShippedLevelIsSolvable) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_ModeFill.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // These checks stop the test, because GetArray() may be called only on a value that is an
    // array.
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsArray());
    std::set<int> ids;
    for (const auto& r : doc.GetArray()) {
        ASSERT_TRUE(r.IsArray() && r.Size() == 2 && r[0].IsInt() && r[1].IsString()) << "fields I, S";
        const int id = r[0].GetInt();
        ids.insert(id);
        auto level = parseFillLevel(r[1].GetString());
        ASSERT_TRUE(level) << id;
        EXPECT_LE(level->cols, 6) << id << " fits the window";
        FillModel m;
        ASSERT_TRUE(m.build(*level, false, 0));
        FillTouchResult last;
        // Starts at index 1, since build() has already drawn the first cell. The parser refuses
        // one-cell levels, so at least one touch is made and last holds the result of the final
        // one.
        for (size_t i = 1; i < level->solution.size(); ++i) last = m.touch(level->solution[i]);
        EXPECT_TRUE(last.won) << id;
    }
    std::set<int> want;
    for (int id = 1; id <= 10; ++id) want.insert(id);
    for (int id = 10001; id <= 10010; ++id) want.insert(id);
    // Comparing whole sets catches both a missing level and one that is not expected.
    EXPECT_EQ(ids, want);
}

}  // namespace
}  // namespace cellfill
