// The hexagon colour-link screen driven by touches through the engine's dispatcher: the level comes
// from the level file numbered among the hexagon levels, a drag that jumps over cells is filled
// along the gap route and drawn with segments turned towards the previous cell, a board joined but
// not full blinks its empty cells and opens the mistake popup (or shows text 73 after "don't show
// again"), the hint and reset, and the level change.
#include "puzzles/line/colorlink/view/layer_connect_hexagon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/text.h"
#include "frame/mistake_popup.h"
#include "puzzles/line/colorlink/view/connect_keys.h"
#include "tests/puzzles/line/colorlink/view/connect_variant_env.h"

namespace colorlink::test {
namespace {

// Four colours on a 4 x 4 board, each a loop of four cells whose two dots are neighbours.
const std::vector<Path> kLoops{{{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                               {{0, 2}, {0, 3}, {1, 3}, {1, 2}},
                               {{2, 0}, {2, 1}, {3, 1}, {3, 0}},
                               {{2, 2}, {2, 3}, {3, 3}, {3, 2}}};
// Five colours on a 5 x 5 board (23 cells).
const std::vector<Path> kFive{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
                              {{1, 0}, {1, 1}, {1, 2}, {1, 3}},
                              {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}},
                              {{3, 0}, {3, 1}, {3, 2}, {3, 3}},
                              {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}};

class LayerConnectHexagonTest : public ::testing::Test {
  protected:
    LayerConnectHexagonTest() {
        // Tables and files are set up before a test opens a layer. Files 1 and 2 hold the 4 x 4
        // board, 3 and 4 the 5 x 5 one, so the model's size tells which file was read. Files 5 and
        // 6 are left out on purpose.
        env.useTables(variantTables());
        const std::string root = eng::fileUtils().assetRoot();
        writeHexLevel(root, 1, kLoops);
        writeHexLevel(root, 2, kLoops);
        writeHexLevel(root, 3, kFive);
        writeHexLevel(root, 4, kFive);
    }

    static bool shows(const eng::Node* node) { return node != nullptr && node->isVisible(); }
    // The blinking marks have no accessor; they are told from the board's other children by z 6
    // together with their red tint.
    static int blinkingCells(LayerConnectHexagon* layer) {
        int n = 0;
        for (eng::Node* c : layer->getBoard()->getChildren())
            if (c->getLocalZOrder() == 6 && c->getColor() == eng::Color3B{246, 53, 59}) ++n;
        return n;
    }

    ConnectEnv env;
};

TEST_F(LayerConnectHexagonTest, LevelFilesAreNumberedAmongTheHexagonLevels) {
    EXPECT_EQ(LayerConnectHexagon::levelFileNumber(kHexFirstId), 1);
    // Ids count on through the difficulties: difficulty 12, level 1 is 3 * 12 + 1 = 37, and 37 -
    // 34 + 1 gives file 4.
    EXPECT_EQ(LayerConnectHexagon::levelFileNumber(kHexFirstId + 3), 4) << "difficulty 12, level 1";
    LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(12), Level(1));
    ASSERT_TRUE(layer->model().isBuilt());
    EXPECT_EQ(layer->model().size(), 5) << "file 4";
    // N = 5: s = 1, so cell (0,0) stands at (L + 115.5, 485 + 95) and (1,0) half a cell higher.
    const float l = (1080 - 915) / 2.0f;
    // The left edge is (1080 - 915) / 2 = 82.5, which puts cell (0, 0) at (198, 580). Column 1
    // stands 95 higher, at 675.
    EXPECT_NEAR(layer->cellCentre({0, 0}).x, l + 115.5f, 0.01f);
    EXPECT_NEAR(layer->cellCentre({0, 0}).y, 485 + 95, 0.01f);
    EXPECT_NEAR(layer->cellCentre({1, 0}).y, 485 + 190, 0.01f);
    EXPECT_EQ(layer->view().cellImageAt({1, 4}), nullptr) << "odd columns of an odd board hold one cell less";
    EXPECT_NE(layer->view().cellImageAt({0, 4}), nullptr);
}

// On the tablet's design size too, a dot takes at most 0.7 of its hexagon's height, so neighbouring
// dots stand apart.
TEST_F(LayerConnectHexagonTest, DotsFitTheirHexagonsOnEveryDesignSize) {
    for (const eng::Size design : {eng::Size{1080, 1920}, eng::Size{1536, 2048}}) {
        SCOPED_TRACE(design.width);
        // The design size is changed before the screen is opened, so the board is laid out for it.
        eng::Director::instance().setDesignResolutionSize(design);
        LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(11), Level(3));
        ASSERT_NE(layer, nullptr);
        const eng::Node* dot = nullptr;
        const eng::Node* hexagon = nullptr;
        // The first child at z 4 is taken as the dot and the first at z 2 as the hexagon. One of
        // each is enough, since only their sizes are compared.
        for (eng::Node* c : layer->getBoard()->getChildren()) {
            if (c->getLocalZOrder() == 4 && !dot) dot = c;
            if (c->getLocalZOrder() == 2 && !hexagon) hexagon = c;
        }
        ASSERT_NE(dot, nullptr);
        ASSERT_NE(hexagon, nullptr);
        EXPECT_LE(dot->getBoundingBox().size.width, 0.7f * hexagon->getBoundingBox().size.height + 0.5f);
        // The layer is taken out so that the next design size starts without it in the scene.
        layer->removeFromParent();
    }
}

TEST_F(LayerConnectHexagonTest, AMissingLevelFileLeavesAnEmptyBoard) {
    LayerConnectHexagon* layer =
        env.openConnect<LayerConnectHexagon>(Difficulty(12), Level(2));  // file 5 was not written
    // The screen still opens: a level that can't be read gives a layer with an unbuilt model, not
    // a null layer.
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->model().isBuilt());
    // A fixed point is pressed, as there are no cells to aim at. The press must do nothing and
    // must not crash on the empty model.
    env.touches().touchBegan(1, {540, 900});
    env.touches().touchEnded(1, {540, 900});
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
}

TEST_F(LayerConnectHexagonTest, AJumpOverCellsIsFilledAlongTheGapRouteAndDrawnTowardsEachPreviousCell) {
    LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(11), Level(2));
    auto& d = env.touches();
    d.touchBegan(1, layer->cellCentre({0, 2}));
    // Odd columns stand half a cell higher, so (1, 3) is no neighbour of (0, 2). One cell has to
    // be put between them, and since (1, 2) is the colour's other dot, the route goes through (0,
    // 3).
    d.touchMoved(1, layer->cellCentre({1, 3}));
    EXPECT_EQ(layer->model().getDrawnPaths().at(1), (Path{{0, 2}, {0, 3}, {1, 3}}))
        << "around the dot at (1,2)";
    for (auto [here, previous] : {std::pair{colorlink::CellPos{0, 3}, colorlink::CellPos{0, 2}},
                                  std::pair{colorlink::CellPos{1, 3}, colorlink::CellPos{0, 3}}}) {
        eng::Node* segment = layer->view().segmentAt(here);
        ASSERT_TRUE(shows(segment));
        const eng::Vec2 a = layer->cellCentre(here);
        const eng::Vec2 b = layer->cellCentre(previous);
        EXPECT_NEAR(segment->getContentSize().height, std::hypot(a.x - b.x, a.y - b.y), 0.01f);
        // Turned clockwise from up so that it points from its cell to the previous one.
        const float turn = segment->getRotation() * 3.14159265f / 180;
        // For an angle measured clockwise from up, the direction is (sin, cos). From (0, 3) the
        // previous cell is straight below: a turn of 180 gives (0, -1), and one segment length
        // down lies the centre of (0, 2).
        EXPECT_NEAR(a.x + std::sin(turn) * segment->getContentSize().height, b.x, 0.5f);
        EXPECT_NEAR(a.y + std::cos(turn) * segment->getContentSize().height, b.y, 0.5f);
    }
    // (1, 2) is the second dot of colour 1, so this step joins the pair and the cells of the path
    // get their tint.
    d.touchMoved(1, layer->cellCentre({1, 2}));
    d.touchEnded(1, layer->cellCentre({1, 2}));
    EXPECT_TRUE(layer->model().isFullConnect(1));
    EXPECT_TRUE(shows(layer->view().tintAt({0, 3})));

    // A jump onto a dot that is no neighbour changes nothing.
    d.touchBegan(2, layer->cellCentre({2, 0}));
    // (3, 2) is a dot of colour 3, so the path of colour 2 can't be led there and keeps just its
    // starting cell.
    d.touchMoved(2, layer->cellCentre({3, 2}));
    EXPECT_EQ(layer->model().getDrawnPaths().at(2).size(), 1u);
    d.touchEnded(2, layer->cellCentre({3, 2}));
}

TEST_F(LayerConnectHexagonTest, AJoinedButNotFullBoardBlinksThenOpensThePopupOrShowsTheLabel) {
    LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(11), Level(2));
    // Starts at 1: colour 0 is left for the short cut that follows.
    for (std::size_t k = 1; k < kLoops.size(); ++k) env.drag(layer, kLoops[k]);
    env.drag(layer, {{0, 0}, {1, 0}});  // joins red straight, leaving (0,1) and (1,1) empty
    // Joined and won are separate states. Each colour is connected here, but only 14 of the 16
    // cells are filled, so the two empty ones blink and the level goes on.
    ASSERT_TRUE(layer->model().isFullConnect(0));
    EXPECT_FALSE(layer->model().isWon());
    EXPECT_EQ(blinkingCells(layer), 2);
    // The popup is found through its dimming layer, the child of the screen at z 20.
    auto dimLayer = [layer] {
        for (eng::Node* c : layer->getChildren())
            if (c->getLocalZOrder() == 20) return c;
        return static_cast<eng::Node*>(nullptr);
    };
    // The two waits bracket the delay of 0.5 s: nothing after 0.4 s, the popup after 0.6 s.
    env.advance(0.4f);
    EXPECT_EQ(dimLayer(), nullptr);
    env.advance(0.2f);
    eng::Node* dim = dimLayer();
    ASSERT_NE(dim, nullptr) << "the mistake popup 0.5 s after the release";
    ASSERT_FALSE(dim->getChildren().empty());
    const auto* message = dynamic_cast<const eng::ui::Text*>(dim->getChildren().front()->getChildByTag(48));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getFontName(), "Arial-BoldMT") << "every text of this popup is bold";
    // By now 1.1 s have passed since the release, more than the life of the blink.
    env.advance(0.5f);
    EXPECT_EQ(blinkingCells(layer), 0) << "the blink removes itself after 1 s";

    env.tap(MistakePopup::cancelButton(dim));  // don't show again
    env.advance(1.0f);
    // The default passed is true, so false can only come from a value the popup has stored.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey("MODE_CONNECT_FILL_FULL", true))
        << "stored under the bare key";

    // The same short cut again, now with the popup switched off: the label is on the board right
    // after the drag, without the half second of delay.
    env.drag(layer, {{0, 0}, {1, 0}});
    ASSERT_NE(layer->getBoard()->getChildByTag(connect_keys::kWrongBoardLabelTag), nullptr);
    // (0, 1) is one of the empty cells, so the press needs no dot to clear the label.
    env.touches().touchBegan(3, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->getBoard()->getChildByTag(connect_keys::kWrongBoardLabelTag), nullptr)
        << "the next press removes the label";
    env.touches().touchEnded(3, layer->cellCentre({0, 1}));
}

TEST_F(LayerConnectHexagonTest, HintResetWinAndNextLevel) {
    LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(11), Level(2));
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcSetCoin(500);
    // Colour 1 is drawn by hand, so that the reset has something to wipe besides the hinted colour
    // 0.
    env.drag(layer, kLoops[1]);
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(gdc->localfunc_gdcGetCoin(), 500);
    EXPECT_TRUE(layer->model().isFullConnect(0));
    // (1, 1) is an inner cell of the hinted path. Locking it marks the path as one the player
    // can't lose.
    EXPECT_TRUE(layer->model().getModeConnectpieceDataByPos({1, 1})->locked);
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(layer->model().isFullConnect(0)) << "the hinted path stays";
    EXPECT_EQ(layer->model().getDrawnPaths().count(1), 0u);
    // (0, 3) is no dot, so after the reset it carries no colour at all.
    EXPECT_EQ(layer->model().getModeConnectpieceDataByPos({0, 3})->colour, colorlink::kNoColour);

    // Colour 0 still stands from the hint, so drawing colours 1 to 3 completes the board.
    for (std::size_t k = 1; k < kLoops.size(); ++k) env.drag(layer, kLoops[k]);
    ASSERT_TRUE(layer->model().isWon());
    env.touches().touchBegan(4, layer->cellCentre({0, 2}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "the solved board takes no press";
    env.touches().touchEnded(4, layer->cellCentre({0, 2}));
    env.advance(0.6f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);
    env.pressNext(layer);
    // The size goes from 4 to 5, which shows that the new file was read and the old board was not
    // just cleared.
    EXPECT_EQ(layer->model().size(), 5) << "level 3, file 3";
    EXPECT_FALSE(layer->model().isWon());
}

TEST_F(LayerConnectHexagonTest, TheTutorialOnTheFirstLevelFollowsTheGuides) {
    LayerConnectHexagon* layer = env.openConnect<LayerConnectHexagon>(Difficulty(11), Level(1));
    ASSERT_TRUE(layer->tutorialRunning());
    // (2, 0) is a dot of colour 2, while the tutorial is still waiting for the guide of colour 0.
    env.touches().touchBegan(1, layer->cellCentre({2, 0}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "only the guide's start";
    env.touches().touchEnded(1, layer->cellCentre({2, 0}));
    // The loops are listed in colour order, the order in which the tutorial asks for them.
    for (const Path& p : kLoops) env.drag(layer, p);
    EXPECT_TRUE(layer->model().isWon());
}

}  // namespace
}  // namespace colorlink::test
