// The classic colour-link screen driven by touches through the engine's dispatcher: press, drag and
// release reach the model and show on the board; the win opens the level-complete popup and the
// level change builds the next level; the full but wrong board, the hint, the reset and the
// tutorial.
#include "puzzles/line/colorlink/view/layer_connect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "frame/mistake_popup.h"
#include "puzzles/line/colorlink/view/connect_keys.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {
namespace {

// Sends touches into a classic board of three by three cells and reads the outcome on two sides:
// the model's paths, colours and locks, and the nodes that the layer shows. A test opens a level
// through the fixture, asks cellCentre for screen points and drags between them. Popups, slides
// and blinking cells run on the environment's clock, so the order of drags and advances is part of
// what is tested. The three rows here solve level 1, whose guides are taught in the same order;
// level 2 is solved by columns.
const Path kRow0{{0, 0}, {1, 0}, {2, 0}};
const Path kRow1{{0, 1}, {1, 1}, {2, 1}};
const Path kRow2{{0, 2}, {1, 2}, {2, 2}};

class LayerConnectTest : public ::testing::Test {
  protected:
    // A function that returns a value cannot use a fatal GoogleTest assertion, so a failed create
    // is recorded with EXPECT and the null goes back to the caller. The layer has to be in the
    // scene before the single frame is stepped, and the touches come after that.
    xjqz_layer_connect* open(int difficulty, int level) {
        xjqz_layer_connect* layer = xjqz_layer_connect::create(100, difficulty, level);
        EXPECT_NE(layer, nullptr);
        if (layer) env.scene->addChild(layer);
        env.step(1.0f / 60);
        return layer;
    }
    bool shows(const eng::Node* node) const { return node != nullptr && node->isVisible(); }

    // GoogleTest makes a new fixture object for each test, so this environment is constructed anew
    // and no test draws on a board left by another.
    ConnectEnv env;
};

TEST_F(LayerConnectTest, PressDragAndReleaseReachTheModelAndShowOnTheBoard) {
    xjqz_layer_connect* layer = open(0, 2);  // columns
    auto& d = env.touches();
    // 1080 wide, margin 50, three cells of 326.67 from x 50; the board's lower edge at 569.
    EXPECT_NEAR(layer->cellCentre({0, 0}).x, 50 + 326.67f / 2, 0.01f);
    // Rows count upwards. The cell is (1080 - 2 * 50) / 3 = 326.67, so the centre of row 1 lies
    // one and a half cells above the lower edge, at 569 + 490 = 1059.
    EXPECT_NEAR(layer->cellCentre({2, 1}).y, 569 + 1.5f * 326.67f, 0.01f);

    d.touchBegan(1, layer->cellCentre({0, 0}));
    // Zero is a real colour, the one of column 0, so an idle board must be recognised by kNoColour
    // and not by a zero.
    EXPECT_EQ(layer->model().getCurrentColour(), 0);
    EXPECT_TRUE(shows(layer->getFingerCircle()));
    EXPECT_NEAR(layer->getFingerCircle()->getPositionX(), layer->cellCentre({0, 0}).x, 0.01f);
    // The press starts the pulse on both ends of the pair, the pressed dot at (0,0) and its mate
    // at (0,2).
    EXPECT_GT(layer->view().dotAt({0, 0})->getNumberOfRunningActions(), 0u) << "the dots pulse";
    EXPECT_GT(layer->view().dotAt({0, 2})->getNumberOfRunningActions(), 0u);

    d.touchMoved(1, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->model().getDrawnPaths().at(0), (Path{{0, 0}, {0, 1}}));
    // A segment belongs to the cell it leaves: the step from (0,0) to (0,1) shows at (0,0), and
    // its rotation gives the direction.
    EXPECT_TRUE(shows(layer->view().segmentAt({0, 0}))) << "the segment joins the dot to the next cell";
    EXPECT_FLOAT_EQ(layer->view().segmentAt({0, 0})->getRotation(), 0) << "pointing up";
    EXPECT_EQ(layer->getFingerCircle()->getOpacity(), 40);

    // The finger lifts on (0,1), one cell short of the dot at (0,2). The release itself adds the
    // neighbouring end dot, so the path grows from two cells to three without a move onto the last
    // one, and the completion sound plays once.
    d.touchEnded(1, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
    EXPECT_FALSE(shows(layer->getFingerCircle()));
    EXPECT_EQ(layer->model().getDrawnPaths().at(0), (Path{{0, 0}, {0, 1}, {0, 2}}))
        << "the far dot is joined";
    EXPECT_EQ(env.countSound("gmqz_sound27"), 1);
    EXPECT_TRUE(shows(layer->view().tintAt({0, 1})));
}

TEST_F(LayerConnectTest, PressingADotAgainRestartsItsPathWithTheCutSound) {
    xjqz_layer_connect* layer = open(0, 2);
    // This drag also lifts one cell short of the far dot, so by the joining on release the colour
    // is already complete when the next press comes.
    env.drag(layer, {{0, 0}, {0, 1}});
    env.touches().touchBegan(2, layer->cellCentre({0, 0}));
    // The path is cut back to the pressed cell and stays in the map with that one cell. With no
    // second cell there is nothing to join, hence the hidden segment below.
    EXPECT_EQ(layer->model().getDrawnPaths().at(0), (Path{{0, 0}}));
    EXPECT_EQ(env.countSound("gmqz_sound25"), 1);
    EXPECT_FALSE(shows(layer->view().segmentAt({0, 0})));
}

TEST_F(LayerConnectTest, ASecondTouchDoesNotDrawWhileTheFirstDraws) {
    xjqz_layer_connect* layer = open(0, 2);
    auto& d = env.touches();
    d.touchBegan(1, layer->cellCentre({0, 0}));
    // Cell (1,0) is a dot of colour 1 and would select that colour on an idle board, so the colour
    // staying 0 shows that the second touch was refused.
    d.touchBegan(2, layer->cellCentre({1, 0}));
    d.touchMoved(2, layer->cellCentre({1, 1}));
    EXPECT_EQ(layer->model().getCurrentColour(), 0);
    EXPECT_EQ(layer->model().getDrawnPaths().count(1), 0u);
    // Ending the refused touch must not end the drag of touch 1, which goes on to add its second
    // cell.
    d.touchCancelled(2, layer->cellCentre({1, 1}));
    d.touchMoved(1, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->model().getDrawnPaths().at(0).size(), 2u) << "the second touch's cancel leaves the drag";
    EXPECT_TRUE(shows(layer->getFingerCircle()));
}

TEST_F(LayerConnectTest, ACancelledDrawingTouchEndsItsDrag) {
    xjqz_layer_connect* layer = open(0, 2);
    auto& d = env.touches();
    d.touchBegan(1, layer->cellCentre({0, 0}));
    d.touchMoved(1, layer->cellCentre({0, 1}));
    d.touchCancelled(1, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour);
    EXPECT_FALSE(shows(layer->getFingerCircle()));
    // A drawing touch that stayed registered would have this drag's press refused, as the second
    // touch is in the test above. Colour 1 becoming whole shows that the cancel freed the board.
    env.drag(layer, {{1, 0}, {1, 1}, {1, 2}});
    EXPECT_TRUE(layer->model().isFullConnect(1)) << "the board takes the next drag";
}

TEST_F(LayerConnectTest, WinningOpensThePopupAndNextBuildsTheFollowingLevel) {
    xjqz_layer_connect* layer = open(0, 1);  // rows, the tutorial
    ASSERT_TRUE(layer->tutorialRunning());
    // The tutorial takes a press only at the start of the current guide, so the rows have to be
    // drawn in guide order.
    for (const Path& p : {kRow0, kRow1, kRow2}) env.drag(layer, p);
    ASSERT_TRUE(layer->model().isWon());
    // One count over three completed colours means that the first two did not play this sound.
    EXPECT_EQ(env.countSound("gmqz_sound29"), 1) << "third colour complete";
    EXPECT_FALSE(layer->tutorialRunning()) << "the win ends the teaching state";
    // The blocker is on as soon as the board is won, which covers the half second before the popup
    // is there to take the touches.
    EXPECT_TRUE(layer->getInputBlocker()->isTouchEnabled());

    // The two advances bracket the delay: at 0.4 s there is no popup yet, at 0.6 s it is there
    // under tag 2001.
    env.advance(0.4f);
    EXPECT_EQ(layer->getChildByTag(2001), nullptr) << "the popup waits 0.5 s";
    env.advance(0.2f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);

    env.pressNext(layer);
    EXPECT_FALSE(layer->getInputBlocker()->isTouchEnabled());
    // Colour 0 was a row in level 1 and is a column in level 2, so this path proves that the model
    // was rebuilt and not just cleared.
    EXPECT_EQ(layer->model().getSolutionPaths().at(0), (Path{{0, 0}, {0, 1}, {0, 2}})) << "level 2: columns";
    EXPECT_TRUE(layer->model().getDrawnPaths().empty());
    EXPECT_FLOAT_EQ(layer->getBoard()->getPositionX(), 0);
    env.drag(layer, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_TRUE(layer->model().isFullConnect(0)) << "the new board plays";
}

TEST_F(LayerConnectTest, ContinueSlidesTheBoardOutAndTheNextLevelIn) {
    xjqz_layer_connect* layer = open(0, 2);
    env.drag(layer, {{0, 0}, {0, 1}, {0, 2}});
    env.drag(layer, {{1, 0}, {1, 1}, {1, 2}});
    env.drag(layer, {{2, 0}, {2, 1}, {2, 2}});
    ASSERT_TRUE(layer->model().isWon());
    env.advance(0.6f);
    // The popup is removed by hand and the level change is called directly, so the times below
    // count from the start of the slide.
    if (eng::Node* popup = layer->getChildByTag(2001)) popup->removeFromParent();
    layer->localfunc_LayerRoot_refreshLevelString();
    const float w = eng::Director::instance().getWinSize().width;

    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    // At 0.3 s the old board is a full window width to the left and the model still holds the
    // solved level. At 0.42 s the new level is in and its board is still right of the middle, and
    // at 0.72 s it rests at 0.
    env.advance(0.3f);
    EXPECT_NEAR(layer->getBoard()->getPositionX(), -w, 1);
    EXPECT_TRUE(layer->model().isWon()) << "the solved board until the pause ends";
    env.advance(0.12f);
    EXPECT_FALSE(layer->model().isWon());
    EXPECT_GT(layer->getBoard()->getPositionX(), w / 2) << "the new board comes in from the right";
    env.advance(0.3f);
    EXPECT_FLOAT_EQ(layer->getBoard()->getPositionX(), 0);
    // The columns of level 2 have three cells, so a path of four cells can only come from the new
    // level.
    EXPECT_EQ(layer->model().getSolutionPaths().at(0).size(), 4u) << "level 3";
}

TEST_F(LayerConnectTest, AFullButWrongBoardBlinksThenOpensTheMistakePopupOrShowsText73) {
    xjqz_layer_connect* layer = open(0, 3);  // detour
    const std::size_t before = layer->getBoard()->getChildrenCount();
    env.drag(layer, {{0, 0}, {1, 0}});
    // Both pairs are now joined, but over 2 + 5 = 7 of the 9 cells. Cells (0,1) and (1,1) stay
    // empty and are the two that turn red; the solution takes colour 0 through them with a path of
    // four cells.
    env.drag(layer, {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}});
    EXPECT_FALSE(layer->model().isWon());
    EXPECT_EQ(layer->getBoard()->getChildrenCount(), before + 2 + 2) << "two red cells and two ripples";

    // Counted after the drags, so that the popup is the only change the next checks can see in the
    // layer's children.
    const std::size_t children = layer->getChildrenCount();
    env.advance(0.45f);
    EXPECT_EQ(layer->getChildrenCount(), children) << "the popup follows after 0.5 s";
    env.advance(0.1f);
    ASSERT_EQ(layer->getChildrenCount(), children + 1);
    eng::Node* dim = nullptr;
    // The popup's root is found by its local z-order of 20 among the layer's children.
    for (eng::Node* c : layer->getChildren())
        if (c->getLocalZOrder() == 20) dim = c;
    ASSERT_NE(dim, nullptr);
    // The three advances add up to 1.05 s, just past the one second after which the red cells
    // remove themselves.
    env.advance(0.5f);
    EXPECT_EQ(layer->getBoard()->getChildrenCount(), before) << "the red cells removed themselves after 1 s";

    eng::ui::Button* noMore = MistakePopup::cancelButton(dim);
    ASSERT_NE(noMore, nullptr);
    // The tap needs a point in world space, so the middle of the button is converted from the
    // button's own space.
    env.touches().tap(noMore->convertToWorldSpace(
        {noMore->getContentSize().width / 2, noMore->getContentSize().height / 2}));
    // The tap switches the kFillFull setting off. From here the same wrong board leads to a text
    // label instead of the popup.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(connect_keys::kFillFull, true));
    env.advance(0.5f);

    // Drawing colour 0 again restarts its path and completes the same wrong board a second time,
    // which sets off the reaction anew.
    env.drag(layer, {{0, 0}, {1, 0}});
    env.advance(0.6f);
    EXPECT_EQ(layer->getChildrenCount(), children) << "no popup any more";
    ASSERT_NE(layer->getBoard()->getChildByTag(connect_keys::kWrongBoardLabelTag), nullptr);
    // The press falls on an empty cell without a dot, so the label goes on any touch that begins
    // there, even one that starts no path.
    env.touches().touchBegan(3, layer->cellCentre({1, 1}));
    EXPECT_EQ(layer->getBoard()->getChildByTag(connect_keys::kWrongBoardLabelTag), nullptr)
        << "the next touch removes the label";
    env.touches().touchEnded(3, layer->cellCentre({1, 1}));
}

TEST_F(LayerConnectTest, HintDrawsLocksAndChargesOnlyWhenItHasSomethingToGive) {
    xjqz_layer_connect* layer = open(0, 2);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcSetCoin(500);
    // Colour 0 is drawn right beforehand, so the hint has to pass over it and give the next
    // colour.
    env.drag(layer, {{0, 0}, {0, 1}, {0, 2}});
    const std::size_t before = layer->getBoard()->getChildrenCount();

    layer->localfunc_LayerRoot_useHint();
    const int afterOne = gdc->localfunc_gdcGetCoin();
    EXPECT_LT(afterOne, 500);
    EXPECT_TRUE(layer->model().isFullConnect(1)) << "colour 0 is right, so colour 1 is given";
    // Cells are stored column by column at x * size + y, so (1,1) in a board of three is index 4.
    EXPECT_TRUE(layer->model().getCells()[1 * 3 + 1].locked);
    EXPECT_EQ(layer->getBoard()->getChildrenCount(), before + 2 + 1) << "two markers and the ripple";

    env.touches().touchBegan(4, layer->cellCentre({1, 1}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "a locked cell takes no press";
    env.touches().touchEnded(4, layer->cellCentre({1, 1}));

    // The reset tells paths apart by their lock: colour 0 was drawn by the player and goes, colour
    // 1 came from the hint and stays.
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(layer->model().getDrawnPaths().count(0), 0u) << "the player's path goes";
    EXPECT_TRUE(layer->model().isFullConnect(1)) << "the hinted one stays";

    env.drag(layer, {{0, 0}, {0, 1}, {0, 2}});
    // With columns 0 and 1 in place this second hint gives column 2 and wins the level, which
    // leaves the third hint nothing to draw.
    layer->localfunc_LayerRoot_useHint();
    ASSERT_TRUE(layer->model().isWon());
    const int atWin = gdc->localfunc_gdcGetCoin();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(gdc->localfunc_gdcGetCoin(), atWin) << "nothing to give, nothing charged";
}

TEST_F(LayerConnectTest, TheTutorialFingerShowsTheGuideAndOnlyItsStartTakesAPress) {
    xjqz_layer_connect* layer = open(0, 1);
    bool onBoard = false;
    for (eng::Node* c : layer->getBoard()->getChildren()) onBoard |= c->getLocalZOrder() == 10;
    EXPECT_TRUE(onBoard) << "the teaching finger is on the board";

    // Cell (0,1) is an end of row 1 and starts a path outside the tutorial. It is refused here
    // because the current guide is row 0.
    env.touches().touchBegan(1, layer->cellCentre({0, 1}));
    EXPECT_EQ(layer->model().getCurrentColour(), colorlink::kNoColour) << "not the guide's start";
    env.touches().touchEnded(1, layer->cellCentre({0, 1}));

    // The press is accepted, since it is on the guide's start, but the path leaves the guide. It
    // is thrown away after the release, and the guide stays open for the right drag that follows.
    env.drag(layer, {{0, 0}, {0, 1}});  // the wrong way
    EXPECT_EQ(layer->model().getDrawnPaths().count(0), 0u) << "a wrong guide path is removed";
    env.drag(layer, kRow0);
    EXPECT_TRUE(layer->model().getCells()[1 * 3 + 0].locked) << "the accepted guide path is locked";

    layer->localfunc_LayerRoot_skipTeaching();
    EXPECT_FALSE(layer->tutorialRunning());
    for (eng::Node* c : layer->getBoard()->getChildren()) EXPECT_NE(c->getLocalZOrder(), 10);
    // Row 2 is drawn while row 1 is still missing, an order the running tutorial would not accept.
    env.drag(layer, {{0, 2}, {1, 2}, {2, 2}});
    EXPECT_TRUE(layer->model().isFullConnect(2)) << "after the tutorial any dot starts";
}

TEST_F(LayerConnectTest, TheTutorialTakesEachGuideDrawnFromItsOtherEnd) {
    xjqz_layer_connect* layer = open(0, 1);
    ASSERT_TRUE(layer->tutorialRunning());
    std::size_t left = 3;
    for (const Path& row : {kRow0, kRow1, kRow2}) {
        env.drag(layer, Path(row.rbegin(), row.rend()));
        // An accepted guide leaves the map, so its size goes 3, 2, 1, 0. The decrement is safe
        // inside the macro because GoogleTest evaluates each argument once.
        EXPECT_EQ(layer->model().getGuidePaths().size(), --left) << "row " << row.front().y;
        // Index 3 + y is cell (1, y), the middle of the row; for row 2 that is index 5.
        EXPECT_TRUE(layer->model().getCells()[3 + static_cast<std::size_t>(row.front().y)].locked)
            << "the accepted guide path is locked";
    }
    EXPECT_TRUE(layer->model().isWon());
    EXPECT_FALSE(layer->tutorialRunning());
}

TEST_F(LayerConnectTest, TheTutorialDemoPressesTracesReleasesHidesAndStartsAgain) {
    xjqz_layer_connect* layer = open(0, 1);
    eng::Node* finger = nullptr;
    for (eng::Node* c : layer->getBoard()->getChildren())
        if (c->getLocalZOrder() == 10) finger = c;
    ASSERT_NE(finger, nullptr);
    // The finger's position is in board space and cellCentre gives world space, so the finger is
    // converted before the two are compared, with half a unit of tolerance.
    auto at = [&](CellPos p) {
        const eng::Vec2 f = layer->getBoard()->convertToWorldSpace(finger->getPosition());
        const eng::Vec2 c = layer->cellCentre(p);
        return std::abs(f.x - c.x) < 0.5f && std::abs(f.y - c.y) < 0.5f;
    };
    EXPECT_TRUE(finger->isVisible() && at({0, 0}));
    // The advances follow one cycle: at 1.25 s the finger is on the last cell, at 2.1 s it is
    // hidden, at 3.9 s it is still hidden, and at 4.1 s it is back on the first cell.
    env.advance(1.25f);  // 0.8 s press, two moves of 0.2 s
    EXPECT_TRUE(finger->isVisible() && at({2, 0}));
    env.advance(0.85f);
    EXPECT_FALSE(finger->isVisible()) << "hidden 0.8 s after the release frames";
    env.advance(1.8f);
    EXPECT_FALSE(finger->isVisible());
    env.advance(0.2f);
    EXPECT_TRUE(finger->isVisible() && at({0, 0})) << "the demonstration starts again after 2 s";
}

TEST_F(LayerConnectTest, AMissingLevelLeavesAnEmptyBoardThatTakesNoPaths) {
    // There is no level for this pair, yet create still returns a layer. Callers have to ask
    // isBuilt, since a null check does not reveal the missing level.
    xjqz_layer_connect* none = open(5, 3);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->model().isBuilt());
    // The touch uses a plain window point, with x 540 in the middle of the 1080 width, and must
    // pass without a path being made.
    env.touches().touchBegan(9, {540, 900});
    env.touches().touchEnded(9, {540, 900});
    EXPECT_TRUE(none->model().getDrawnPaths().empty());
}

}  // namespace
}  // namespace colorlink::test
