// The wrap-around colour-link screen driven by touches through the engine's dispatcher: a path
// leaves a wrap cell into the ring and goes on at its partner (fade strips, no segment, partner
// circle), ring presses stand for the cells they copy, the bars leave gaps where rows and columns
// wrap, the ring arrows copy the wrap dots, the hint draws a wrap path whole and locks it, the
// tutorial teaches a wrap path in two parts, and a win leads through the popup to the next level.
#include "puzzles/line/colorlink/view/layer_connect_warp.h"

#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "engine/ui/layout.h"
#include "tests/puzzles/line/colorlink/view/connect_variant_env.h"

namespace colorlink::test {
namespace {

// Follows paths that leave a board of five by five cells at one edge and come back at the opposite
// one. Around the board lies a ring one cell wide, addressed with the coordinates -1 and 5; a
// touch there is turned into the cell it copies, and the model then holds only board cells. The
// tests compare the model with the board's tints and segments and with the ring's strips, copies
// and arrows. The path here is colour 2 of the wrapping row: it runs left from (1,2) to (0,2),
// goes on at (4,2) and ends at (2,2).
const Path kGreen{{1, 2}, {0, 2}, {4, 2}, {3, 2}, {2, 2}};

// Gives the five cells of a row from left to right, which is the whole path of a colour that does
// not wrap.
Path row(int y) {
    Path p;
    for (int x = 0; x < 5; ++x) p.push_back({x, y});
    return p;
}

class LayerConnectWarpTest : public ::testing::Test {
  protected:
    // The level tables are installed during construction, before a test body can open a layer that
    // reads them.
    LayerConnectWarpTest() { env.useTables(variantTables()); }

    static bool shows(const eng::Node* node) { return node != nullptr && node->isVisible(); }

    ConnectEnv env;
};

TEST_F(LayerConnectWarpTest, BoardGeometryFillsTheWindowWidthWithTheRing) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(2));
    const colorlink::WrapGeometry& g = layer->geometry();
    // The width less two margins of 10 is 1060, shared by seven columns: five of the board and one
    // of the ring on each side. A cell is therefore 151.43 wide.
    EXPECT_NEAR(g.cell, 1060.0f / 7, 0.01f);
    EXPECT_NEAR(g.left, 10 + 1060.0f / 7, 0.01f);
    EXPECT_FLOAT_EQ(g.bottom, 700) << "device class 1";
    // Column -1 is the left part of the ring. Its centre is half a cell in from the margin, 10 +
    // 75.71 = 85.71, while the board proper starts one full cell in, at 161.43.
    const eng::Vec2 ringLeft = layer->cellCentre({-1, 2});
    EXPECT_NEAR(ringLeft.x, 10 + g.cell / 2, 0.01f);
}

TEST_F(LayerConnectWarpTest, OnATabletTheRingKeepsTheTabletMarginAndClearsTheBottomButtons) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // Device class and bar height are set before the layer is opened, so that its geometry is
    // worked out from them.
    gdc->setDeviceClass(3);
    gdc->setBottomBarHeight(320);
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(2));
    const colorlink::WrapGeometry& g = layer->geometry();
    const float width = eng::Director::instance().getWinSize().width;
    EXPECT_NEAR(g.cell, (width - 340) / 7, 0.01f);
    // The ring reaches one cell below the board, so its lower edge is bottom - cell. That edge has
    // to stay at 340 or higher, the bar's 320 and a gap of 20.
    EXPECT_GE(g.bottom - g.cell, 320 + 20 - 0.01f) << "the ring's lower edge stands above the buttons";
    const eng::Vec2 centre = layer->cellCentre({2, 2});
    // Cell (2,2) is an end of colour 2, so selecting that colour shows that touch positions use
    // the same geometry as the drawing.
    env.touches().touchBegan(1, centre);
    EXPECT_EQ(layer->model().getCurrentColour(), 2) << "touches follow the moved board";
    env.touches().touchEnded(1, centre);
}

TEST_F(LayerConnectWarpTest, ADragIntoTheRingGoesOnAtThePartnerWithStripsAndThePartnerCircle) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(2));
    auto& d = env.touches();
    const float cell = layer->geometry().cell;
    d.touchBegan(1, layer->cellCentre({1, 2}));
    d.touchMoved(1, layer->cellCentre({0, 2}));
    // The point is off the middle of the ring cell by (7, -3), which lets the check below tell a
    // circle that copies the finger's offset from one that snaps to the cell's centre.
    const eng::Vec2 inRing = layer->cellCentre({-1, 2}) + eng::Vec2{7, -3};
    d.touchMoved(1, inRing);
    // Entering ring cell (-1,2) adds its partner (4,2) to the path; the ring coordinate itself
    // does not get into the model.
    EXPECT_EQ(layer->model().getDrawnPaths().at(2), (Path{{1, 2}, {0, 2}, {4, 2}}));
    EXPECT_FALSE(shows(layer->view().segmentAt({4, 2}))) << "a wrap step draws no segment";
    EXPECT_EQ(layer->ring().ringNodes().size(), 2u) << "one fade strip on each side";

    eng::Node* partner = layer->ring().partnerCircle();
    ASSERT_TRUE(shows(partner));
    const eng::Vec2 at = layer->getBoard()->convertToWorldSpace(partner->getPosition());
    // From column -1 to column 4 is five cells, so the circle stands 5 * 151.43 = 757.14 to the
    // right of the finger.
    EXPECT_NEAR(at.x, inRing.x + 5 * cell, 0.01f) << "over the same point of the partner cell";
    EXPECT_NEAR(at.y, inRing.y, 0.01f);
    // The circle swells before it settles: close to 1.6 at 0.15 s and at rest on 1.4 by 0.35 s.
    env.advance(0.15f);
    EXPECT_NEAR(partner->getScale(), 1.6f, 0.02f);
    env.advance(0.2f);
    EXPECT_NEAR(partner->getScale(), 1.4f, 0.001f);

    // The finger jumps from the left ring to the right side of the board. The path already ends on
    // (4,2), so (3,2) is simply its next neighbour.
    d.touchMoved(1, layer->cellCentre({3, 2}));
    EXPECT_FALSE(shows(partner)) << "back on the board";
    d.touchMoved(1, layer->cellCentre({2, 2}));
    d.touchEnded(1, layer->cellCentre({2, 2}));
    EXPECT_TRUE(layer->model().isFullConnect(2));
    EXPECT_EQ(env.countSound("gmqz_sound27"), 1);
    EXPECT_EQ(layer->ring().ringNodes().size(), 4u) << "two strips and the copies of both wrap cells";
}

TEST_F(LayerConnectWarpTest, RingPressesStandForTheCellsTheyCopy) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(2));
    auto& d = env.touches();
    // The unfinished path ends on (0,2), so the first case below can pick it up again from the
    // ring.
    env.drag(layer, {{1, 2}, {0, 2}});
    struct Case {
        colorlink::CellPos ring;
        int colour;  // the colour the press selects, kNoColour when refused
        const char* what;
    };
    const Case cases[] = {
        {{5, 2}, 2, "right of row 2 stands for (0,2), the end of green"},
        {{-1, 3}, colorlink::kNoColour, "left of row 3 stands for (4,3), which is no wrap cell"},
        {{2, -1}, colorlink::kNoColour, "below the board, where nothing wraps"},
    };
    // Each case has its own touch id and ends its touch before the next begins, so a refusal
    // cannot be caused by an earlier touch that is still drawing.
    int id = 10;
    for (const Case& c : cases) {
        d.touchBegan(id, layer->cellCentre(c.ring));
        EXPECT_EQ(layer->model().getCurrentColour(), c.colour) << c.what;
        // The move onto the board is sent after refused presses too, so that a touch wrongly taken
        // as drawing would have the chance to leave a path.
        d.touchMoved(id, layer->cellCentre({1, 3}));
        d.touchEnded(id, layer->cellCentre({1, 3}));
        ++id;
    }
    EXPECT_EQ(layer->model().getDrawnPaths().count(3), 0u) << "a refused press draws nothing";
}

TEST_F(LayerConnectWarpTest, BarsLeaveGapsWhereRowsAndColumnsWrapAndRingArrowsCopyWrapDots) {
    LayerConnectWarp* layer =
        env.openConnect<LayerConnectWarp>(Difficulty(9), Level(3));  // row 0 and column 3 wrap
    const colorlink::WrapGeometry& g = layer->geometry();
    int sideBars = 0;
    int edgeBars = 0;
    bool barBesideRow0 = false;
    bool barBelowColumn3 = false;
    for (eng::Node* c : layer->getBoard()->getChildren()) {
        // Bars are recognised as Layout children with local z-order 8; other children of the board
        // are skipped.
        if (dynamic_cast<eng::ui::Layout*>(c) == nullptr || c->getLocalZOrder() != 8) continue;
        const eng::Size s = c->getContentSize();
        const eng::Vec2 p = c->getPosition();
        // A bar is 10 thick, so a width of 10 marks one at the side of a row and a height of 10
        // one at the end of a column.
        if (s.width == 10) {
            ++sideBars;
            barBesideRow0 = barBesideRow0 || p.y < g.bottom + g.cell;
        } else if (s.height == 10) {
            ++edgeBars;
            // Column 3 runs from left + 3 * cell to left + 4 * cell. Taking 1 off both limits
            // keeps a bar that starts exactly at column 3 inside the range and one that starts at
            // column 4 outside, whatever the rounding.
            barBelowColumn3 =
                barBelowColumn3 || (p.x > g.left + 3 * g.cell - 1 && p.x < g.left + 4 * g.cell - 1);
        }
    }
    // Four of the five rows do not wrap and have a bar on both sides, 4 * 2 = 8. The same sum
    // holds for the columns.
    EXPECT_EQ(sideBars, 8) << "rows 1-4 on both sides";
    EXPECT_EQ(edgeBars, 8) << "columns 0-2 and 4, below and above";
    EXPECT_FALSE(barBesideRow0);
    EXPECT_FALSE(barBelowColumn3);

    // The arrow is looked up by the dot it copies, (3,4) at the top of column 3, but it is drawn
    // across the edge in the ring cell below the board, (3,-1), 5 under its centre.
    eng::Node* arrow = layer->ring().ringArrowAt({3, 4});
    ASSERT_NE(arrow, nullptr) << "the dot at (3,4) is a wrap cell";
    const eng::Vec2 below = layer->cellCentre({3, -1});
    const eng::Vec2 at = layer->getBoard()->convertToWorldSpace(arrow->getPosition());
    EXPECT_NEAR(at.x, below.x, 0.01f);
    EXPECT_NEAR(at.y, below.y - 5, 0.01f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -90);
    EXPECT_EQ(layer->ring().ringArrowAt({3, 3}), nullptr) << "no arrow for a dot off the wrap cells";
}

TEST_F(LayerConnectWarpTest, HintDrawsAWrapPathWholeAndLocksItThenTheWinTakesNoPress) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(10), Level(1));
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcSetCoin(500);
    // With rows 0 and 1 right, the hint's next colour is 2, the one whose path wraps.
    env.drag(layer, row(0));
    env.drag(layer, row(1));
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(gdc->localfunc_gdcGetCoin(), 500);
    ASSERT_TRUE(layer->model().isFullConnect(2));
    // The lock has to cover the cells on both sides of the edge, or a part of the hinted path
    // could still be changed.
    for (colorlink::CellPos p : kGreen) EXPECT_TRUE(layer->model().getModeConnectpieceDataByPos(p)->locked);
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(layer->model().isFullConnect(2)) << "the hinted path stays";
    EXPECT_EQ(layer->model().getDrawnPaths().count(0), 0u);

    // The reset took rows 0 and 1, so they are drawn again along with rows 3 and 4. Row 2 is still
    // held by the hint.
    for (const Path& p : {row(0), row(1), row(3), row(4)}) env.drag(layer, p);
    ASSERT_TRUE(layer->model().isWon());
    // Cell (0,0) is an end of row 0 and would restart that path on an open board. The press comes
    // before the popup's delay is over, so it is the won board that refuses it.
    env.touches().touchBegan(7, layer->cellCentre({0, 0}));
    EXPECT_FALSE(layer->drawingTouch().has_value()) << "a won board takes no press";
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
    env.touches().touchEnded(7, layer->cellCentre({0, 0}));
    const int atWin = gdc->localfunc_gdcGetCoin();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(gdc->localfunc_gdcGetCoin(), atWin) << "nothing to give costs nothing";

    env.advance(0.6f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);
    env.pressNext(layer);
    EXPECT_FALSE(layer->model().isWon());
    // Difficulty 10 goes from a row that wraps to a level with a vertical wrap, so both this flag
    // and the arrow below come from the rebuilt level.
    EXPECT_TRUE(layer->model().wrapsVertically()) << "level 2 of difficulty 10";
    EXPECT_NE(layer->ring().ringArrowAt({3, 4}), nullptr) << "the ring is built for the new level";
}

TEST_F(LayerConnectWarpTest, TheTutorialTeachesTheWrapPathInTwoParts) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(1));
    ASSERT_TRUE(layer->tutorialRunning());
    env.drag(layer, row(0));
    env.drag(layer, row(1));
    // The first part ends across the edge: drawn by dragging into the ring.
    env.drag(layer, {{1, 2}, {0, 2}, {-1, 2}});
    EXPECT_EQ(layer->model().getDrawnPaths().at(2), (Path{{1, 2}, {0, 2}, {4, 2}}));
    // Accepting the first part locks it, including the partner cell across the edge.
    EXPECT_TRUE(layer->model().getModeConnectpieceDataByPos({4, 2})->locked) << "accepted";
    // A locked cell refuses a press elsewhere, but the second guide begins on one. The press on
    // (4,2) is taken and the new cells are added to the first part, which makes colour 2 whole.
    env.drag(layer, {{4, 2}, {3, 2}, {2, 2}});
    EXPECT_TRUE(layer->model().isFullConnect(2)) << "the second part starts on the locked partner";
    env.drag(layer, row(3));
    env.drag(layer, row(4));
    EXPECT_TRUE(layer->model().isWon());
    EXPECT_FALSE(layer->tutorialRunning());
}

TEST_F(LayerConnectWarpTest, TheViewDrawsWhatTheModelHolds) {
    LayerConnectWarp* layer = env.openConnect<LayerConnectWarp>(Difficulty(9), Level(2));
    // The step from (0,2) to (4,2) is made straight to the partner cell, without a touch in the
    // ring, and counts as the same wrap step.
    env.drag(layer, {{1, 2}, {0, 2}, {4, 2}, {3, 2}});
    env.drag(layer, {{0, 0}, {1, 0}, {2, 0}});
    const auto& views = layer->model().cellViews();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // The views are laid out as x * 5 + y like the cells, so (4,2) is at index 22.
            const colorlink::CellView& v = views[static_cast<std::size_t>(x * 5 + y)];
            EXPECT_EQ(shows(layer->view().tintAt({x, y})), v.tintColour != colorlink::kNoColour)
                << x << "," << y;
            EXPECT_EQ(shows(layer->view().segmentAt({x, y})), v.segmentShown) << x << "," << y;
        }
    }
    // The count of ring nodes is the squares, which copy wrap cells, and the fade strips added
    // together, so a leftover node from an earlier refresh would show up here.
    EXPECT_EQ(layer->ring().ringNodes().size(),
              layer->model().ringView().squares.size() + layer->model().ringView().strips.size());
}

}  // namespace
}  // namespace colorlink::test
