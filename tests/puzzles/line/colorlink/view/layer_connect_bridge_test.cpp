// The bridge colour-link screen driven by touches through the engine's dispatcher: press, drag and
// release reach the shared board model and show on the board (lanes of the bridge included); the win
// opens the level-complete popup and the level change builds the next level; hint, reset and the
// tutorial.
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"

#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {
namespace {

using colorlink::ConnectBoardView;

// Colours 0 and 1 of the bridge level. The two paths share (2, 2), the bridge cell. On the turned
// board they swap colours, so there kUp belongs to colour 0.
const Path kAcross{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
const Path kUp{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
// Colours 2 to 5 in the order of the level string, so kOthers[k] has colour k + 2. Each fills one
// 2 x 2 corner, and with the two crossing paths they cover all 25 cells.
const std::vector<Path> kOthers{{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                {{3, 0}, {4, 0}, {4, 1}, {3, 1}},
                                {{0, 3}, {1, 3}, {1, 4}, {0, 4}},
                                {{3, 3}, {4, 3}, {4, 4}, {3, 4}}};

class LayerConnectBridgeTest : public ::testing::Test {
  protected:
    // Puts the new layer into the running environment and lets one frame pass. A null result is
    // recorded with EXPECT, because a fatal ASSERT can't be used in a function that returns a
    // value.
    LayerConnectBridge* open(int difficulty, int level) {
        LayerConnectBridge* layer = LayerConnectBridge::create(100, difficulty, level);
        EXPECT_NE(layer, nullptr);
        if (layer) env.scene->addChild(layer);
        env.step(1.0f / 60);
        return layer;
    }
    static bool shows(const eng::Node* node) { return node != nullptr && node->isVisible(); }
    // Both levels opened in these tests have their bridge at (2, 2). A lane is a child of the
    // bridge node, found by the tag of its half.
    static bool laneShown(const LayerConnectBridge* layer, int half) {
        return shows(layer->view().bridgeAt({2, 2})->getChildByTag(ConnectBoardView::kLaneTags[half]));
    }

    ConnectEnv env;
};

TEST_F(LayerConnectBridgeTest, PressDragAndReleaseReachTheModelAndDrawTheBridgeLanes) {
    // Difficulty 8, level 1 has level id 25: the same board as the tutorial level 22, but free to
    // draw in any order.
    LayerConnectBridge* layer = open(8, 1);
    auto& d = env.touches();

    d.touchBegan(1, layer->cellCentre({0, 2}));
    EXPECT_EQ(layer->model().getCurrentColour(), 0);
    EXPECT_TRUE(shows(layer->getFingerCircle()));
    // The loop stops on the bridge itself, index 2 of the path, so only the half through which the
    // path entered is lit.
    for (std::size_t i = 1; i < 3; ++i) d.touchMoved(1, layer->cellCentre(kAcross[i]));
    EXPECT_TRUE(laneShown(layer, colorlink::kHalfLeft)) << "entered from the left";
    EXPECT_FALSE(laneShown(layer, colorlink::kHalfUp));
    EXPECT_TRUE(shows(layer->view().segmentAt({1, 2})));
    EXPECT_FLOAT_EQ(layer->view().segmentAt({1, 2})->getRotation(), -90) << "pointing back to the left";

    // (2, 3) is a neighbour of the bridge, but reaching it would mean a turn on the bridge. The
    // move is refused and the path keeps its 3 cells, yet the drag lives on and can still leave to
    // the right.
    d.touchMoved(1, layer->cellCentre({2, 3}));
    EXPECT_EQ(layer->model().getDrawnPaths().at(0).size(), 3u) << "a bridge is left straight only";
    d.touchMoved(1, layer->cellCentre({3, 2}));
    d.touchMoved(1, layer->cellCentre({4, 2}));
    EXPECT_TRUE(layer->model().isFullConnect(0));
    EXPECT_TRUE(layer->view().segmentAt({3, 2})->getChildByTag(ConnectBoardView::kCapFar)->isVisible() ==
                false)
        << "the cell after a bridge ends under it";
    d.touchEnded(1, layer->cellCentre({4, 2}));
    EXPECT_EQ(env.countSound("gmqz_sound27"), 1);
    EXPECT_FALSE(shows(layer->getFingerCircle()));
    // The right half lights up only once the path has gone on to (3, 2).
    EXPECT_TRUE(laneShown(layer, colorlink::kHalfRight));
}

TEST_F(LayerConnectBridgeTest, ASecondTouchIsNotClaimedWhileTheFirstDraws) {
    LayerConnectBridge* layer = open(8, 1);
    auto& d = env.touches();
    d.touchBegan(1, layer->cellCentre({0, 0}));
    // (3, 0) is a dot of colour 3 and would start a path if no finger were drawing; the later drag
    // over the same corner proves it.
    d.touchBegan(2, layer->cellCentre({3, 0}));
    d.touchMoved(2, layer->cellCentre({4, 0}));
    EXPECT_EQ(layer->model().getCurrentColour(), 2);
    EXPECT_EQ(layer->model().getDrawnPaths().count(3), 0u);
    d.touchCancelled(1, layer->cellCentre({0, 0}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "a cancel ends the drag";
    // This drag uses touch id 1 again, which the cancel has set free.
    env.drag(layer, kOthers[1]);
    EXPECT_TRUE(layer->model().isFullConnect(3));
}

TEST_F(LayerConnectBridgeTest, CrossingTheBridgeWinsAndNextBuildsTheFollowingLevel) {
    LayerConnectBridge* layer = open(7, 1);  // the tutorial
    ASSERT_TRUE(layer->tutorialRunning());
    // The tutorial takes its guides in colour order, so the two crossing paths come first and the
    // corners follow in the order of kOthers.
    env.drag(layer, kAcross);
    env.drag(layer, kUp);
    // All four halves are lit at once, two for each colour: the bridge cell belongs to both paths.
    EXPECT_TRUE(laneShown(layer, colorlink::kHalfLeft) && laneShown(layer, colorlink::kHalfRight));
    EXPECT_TRUE(laneShown(layer, colorlink::kHalfUp) && laneShown(layer, colorlink::kHalfDown));
    EXPECT_TRUE(layer->model().isFullConnect(0)) << "crossing on the bridge keeps the other path whole";
    for (const Path& p : kOthers) env.drag(layer, p);
    ASSERT_TRUE(layer->model().isWon());
    EXPECT_FALSE(layer->tutorialRunning());

    env.touches().touchBegan(5, layer->cellCentre({0, 0}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "the solved board takes no press";
    env.touches().touchEnded(5, layer->cellCentre({0, 0}));

    // The popup doesn't open in the frame of the win; after 0.6 s it must be there, under tag
    // 2001.
    env.advance(0.6f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);
    env.pressNext(layer);
    EXPECT_FALSE(layer->model().isWon());
    EXPECT_EQ(layer->model().getSolutionPaths().at(0), kUp) << "level 2: colour 0 crosses upwards";
    // Going on through the popup leaves the board in its place, unlike the continue action in the
    // next test, which slides it.
    EXPECT_FLOAT_EQ(layer->getBoard()->getPositionX(), 0);
    // Drawn from the bottom, the path enters the bridge from below, so the lower half is lit.
    env.drag(layer, kUp);
    EXPECT_TRUE(laneShown(layer, colorlink::kHalfDown));
    EXPECT_TRUE(layer->model().isFullConnect(0));
}

TEST_F(LayerConnectBridgeTest, ContinueSlidesTheBoardOutAndTheNextLevelIn) {
    LayerConnectBridge* layer = open(7, 2);
    const float w = eng::Director::instance().getWinSize().width;
    // The slide is sampled three times: after 0.3 s the board has left by one window width to the
    // left, after 0.42 s it is on the right on its way in, and after 0.72 s it rests at 0 again.
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(0.3f);
    EXPECT_NEAR(layer->getBoard()->getPositionX(), -w, 1);
    // The model is looked at while the board is off the screen. Level 2 is the turned board, where
    // colour 0 crosses upwards.
    EXPECT_EQ(layer->model().getSolutionPaths().at(0), kUp);
    env.advance(0.12f);
    EXPECT_GT(layer->getBoard()->getPositionX(), w / 2);
    env.advance(0.3f);
    EXPECT_FLOAT_EQ(layer->getBoard()->getPositionX(), 0);
}

TEST_F(LayerConnectBridgeTest, HintChargesOnlyWhenItGivesAndResetKeepsIt) {
    LayerConnectBridge* layer = open(8, 1);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcSetCoin(500);
    // kUp is colour 1 on this board, so the lowest colour still missing, and the one the hint
    // gives, is 0.
    env.drag(layer, kUp);
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(gdc->localfunc_gdcGetCoin(), 500);
    EXPECT_TRUE(layer->model().isFullConnect(0)) << "colour 0 was missing";
    EXPECT_TRUE(layer->model().isFullConnect(1)) << "the hinted path crosses the bridge, colour 1 stays";
    // A reset wipes what the player drew, here colour 1, but not the path that was paid for.
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(layer->model().isFullConnect(0));
    EXPECT_EQ(layer->model().getDrawnPaths().count(1), 0u);

    // Colours 1 to 5 are missing after the reset, so five hints finish the board. The 500 coins
    // have to cover all six hints of this test.
    for (int i = 0; i < 5; ++i) layer->localfunc_LayerRoot_useHint();
    ASSERT_TRUE(layer->model().isWon());
    const int atWin = gdc->localfunc_gdcGetCoin();
    // With nothing left to give, one more hint must leave the coins as they were at the win.
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(gdc->localfunc_gdcGetCoin(), atWin);
}

TEST_F(LayerConnectBridgeTest, TheTutorialTakesEachGuideDrawnFromItsOtherEnd) {
    LayerConnectBridge* layer = open(7, 1);
    ASSERT_TRUE(layer->tutorialRunning());
    // The list repeats the tutorial's own order, colours 0 to 5; another order would be refused at
    // the first press.
    std::vector<Path> guides{kAcross, kUp};
    guides.insert(guides.end(), kOthers.begin(), kOthers.end());
    for (std::size_t i = 0; i < guides.size(); ++i) {
        env.drag(layer, Path(guides[i].rbegin(), guides[i].rend()));
        // Each finished guide leaves the list: 5 remain after the first drag (6 - 1 - 0) and none
        // after the sixth (6 - 1 - 5).
        EXPECT_EQ(layer->model().getGuidePaths().size(), guides.size() - 1 - i) << "guide " << i;
    }
    EXPECT_TRUE(layer->model().isWon());
    EXPECT_FALSE(layer->tutorialRunning());
}

TEST_F(LayerConnectBridgeTest, TheTutorialAcceptsOnlyTheGuideAndSkipRemovesTheFinger) {
    LayerConnectBridge* layer = open(7, 1);
    // The finger has no accessor, so it is found as the board's child at z 10. Null means that it
    // was removed, not just hidden.
    auto fingerOnBoard = [layer] {
        for (eng::Node* c : layer->getBoard()->getChildren())
            if (c->getLocalZOrder() == 10) return c;
        return static_cast<eng::Node*>(nullptr);
    };
    eng::Node* finger = fingerOnBoard();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->isVisible());
    // The finger's position is relative to the board, while cellCentre() gives the coordinates
    // touches use, so it is converted before the two are compared.
    const eng::Vec2 start = layer->getBoard()->convertToWorldSpace(finger->getPosition());
    EXPECT_NEAR(start.x, layer->cellCentre({0, 2}).x, 0.5f) << "on the guide's first cell";

    // (2, 0) is a dot of colour 1, whose guide comes second. Outside the tutorial it would start a
    // path; here it must not.
    env.touches().touchBegan(1, layer->cellCentre({2, 0}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
    env.touches().touchEnded(1, layer->cellCentre({2, 0}));
    env.touches().touchBegan(2, layer->cellCentre({0, 2}));
    EXPECT_FALSE(finger->isVisible()) << "pressing the guide's start hides the finger";
    env.touches().touchEnded(2, layer->cellCentre({0, 2}));

    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_FALSE(layer->tutorialRunning());
    EXPECT_EQ(fingerOnBoard(), nullptr);
    // Colour 1 is drawn first, against the order of the guides, which works only because the
    // tutorial is over.
    env.drag(layer, kUp);
    EXPECT_TRUE(layer->model().isFullConnect(1));
}

}  // namespace
}  // namespace colorlink::test
