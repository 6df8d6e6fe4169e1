// What every colour-link screen takes from the shared layer base, through each of the four
// screens: a second finger neither starts a drag nor changes, ends or cancels the drawing one, and
// a cancel of the drawing finger ends its drag like a release.
#include "puzzles/line/colorlink/view/connect_layer_base.h"

#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "puzzles/line/colorlink/view/layer_connect.h"
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"
#include "puzzles/line/colorlink/view/layer_connect_hexagon.h"
#include "puzzles/line/colorlink/view/layer_connect_warp.h"
#include "tests/puzzles/line/colorlink/view/connect_variant_env.h"

namespace colorlink::test {
namespace {

// A level of each screen that is no tutorial.
template <class Layer>
struct Screen;
// The primary template is only declared, so adding a screen to the type list without giving its
// level here fails to compile.
template <>
struct Screen<xjqz_layer_connect> {
    static constexpr int difficulty = 0, level = 2;
};
template <>
struct Screen<LayerConnectBridge> {
    static constexpr int difficulty = 8, level = 1;
};
template <>
struct Screen<LayerConnectWarp> {
    static constexpr int difficulty = 9, level = 2;
};
template <>
struct Screen<LayerConnectHexagon> {
    // Difficulty 11, level 2 has level id 35, the second hexagon level, so it reads level file 2,
    // the one the fixture writes.
    static constexpr int difficulty = 11, level = 2;
};

template <class Layer>
class ConnectLayerBaseTest : public ::testing::Test {
  protected:
    ConnectLayerBaseTest() {
        // Tables and level file have to be in place before the layer is created, since it looks
        // its level up in them. The file is written for all four screens, though only the hexagon
        // one reads it.
        env.useTables(variantTables());
        writeHexLevel(eng::fileUtils().assetRoot(), 2,
                      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                       {{0, 2}, {0, 3}, {1, 3}, {1, 2}},
                       {{2, 0}, {2, 1}, {3, 1}, {3, 0}},
                       {{2, 2}, {2, 3}, {3, 3}, {3, 2}}});
        layer = Layer::create(100, Screen<Layer>::difficulty, Screen<Layer>::level);
        // A fatal ASSERT cannot be used in a constructor, so a failed creation is recorded here,
        // the null layer is kept out of the scene, and the test body stops on its own ASSERT.
        EXPECT_NE(layer, nullptr);
        if (layer) env.scene->addChild(layer);
        env.step(1.0f / 60);
    }

    ConnectEnv env;
    Layer* layer = nullptr;
};

using Screens =
    ::testing::Types<xjqz_layer_connect, LayerConnectBridge, LayerConnectWarp, LayerConnectHexagon>;
TYPED_TEST_SUITE(ConnectLayerBaseTest, Screens);

TYPED_TEST(ConnectLayerBaseTest, ASecondFingerNeverBreaksTheDrawingOne) {
    // The fixture is a template base, so its members are found only through this->.
    auto* layer = this->layer;
    ASSERT_NE(layer, nullptr);
    auto& d = this->env.touches();
    const colorlink::PathMap& solution = layer->model().getSolutionPaths();
    ASSERT_GE(solution.size(), 2u);
    // The level's own solution supplies the cells, which lets one test body serve four different
    // boards: the first colour is drawn by finger 1 and the second is tried by finger 2.
    const Path first = solution.begin()->second;
    const Path other = std::next(solution.begin())->second;
    const int colour = solution.begin()->first;

    d.touchBegan(1, layer->cellCentre(first[0]));
    d.touchMoved(1, layer->cellCentre(first[1]));
    ASSERT_EQ(layer->drawingTouch(), 1);
    // Finger 2 goes through a whole life on a dot of the other colour: press, move, release and
    // then a cancel as well, so that each kind of event is shown to leave finger 1's drag alone.
    d.touchBegan(2, layer->cellCentre(other[0]));
    d.touchMoved(2, layer->cellCentre(other[1]));
    d.touchEnded(2, layer->cellCentre(other[1]));
    d.touchCancelled(2, layer->cellCentre(other[1]));
    EXPECT_EQ(layer->drawingTouch(), 1);
    EXPECT_EQ(layer->model().getCurrentColour(), colour);
    EXPECT_EQ(layer->model().getDrawnPaths().count(std::next(solution.begin())->first), 0u);

    // Cells 0 and 1 were visited before the second finger came down, so the drag goes on from cell
    // 2.
    for (std::size_t i = 2; i < first.size(); ++i) d.touchMoved(1, layer->cellCentre(first[i]));
    EXPECT_TRUE(layer->model().isFullConnect(colour)) << "the first finger still draws";
    // The path is already complete when the cancel arrives, so the last check tells a kept path
    // from one wiped by the cancel.
    d.touchCancelled(1, layer->cellCentre(first.back()));
    EXPECT_FALSE(layer->drawingTouch().has_value()) << "a cancel ends the drag";
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
    EXPECT_TRUE(layer->model().isFullConnect(colour)) << "and keeps the path like a release";
}

}  // namespace
}  // namespace colorlink::test
