/*
 * Checks the base class of popup screens: backdrop, slides, coin display, tip circle, texts,
 * reward popup and the answer to ad events. Each test builds a TestPopup, which makes inherited
 * members reachable, adds it to the scene where needed and steps the clock to look at a moment
 * inside or after an animation. Coins, sounds and host calls are read back through the shared
 * fixture.
 */
#include "frame/win_root.h"

#include <gtest/gtest.h>

#include "engine/actions/action.h"
#include "engine/base/director.h"
#include "frame/frame_keys.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::colourOfInt;
using testsupport::FrameTest;

class TestPopup : public xjqz_win_root {
  public:
    static TestPopup* create(bool withTopBar) {
        auto* p = eng::makeAutoreleased<TestPopup>();
        p->init();
        // The bar is in place before the coin layer is asked for. Without a bar the layer is never
        // asked for, and coinWidget stays null.
        if (withTopBar) {
            p->topBar = standin::Widget::createLayout({1080, 127}, eng::Color3B::WHITE);
            p->addChild(p->topBar, 3);
            p->localfunc_addCoinLayer();
        }
        return p;
    }
    using xjqz_win_root::backdrop;
    using xjqz_win_root::coinLabel;
    using xjqz_win_root::coinStep;
    using xjqz_win_root::coinWidget;
    using xjqz_win_root::dimBackdrop;
    using xjqz_win_root::themeColour1;
    using xjqz_win_root::themeColour2;
    using xjqz_win_root::topBarHeight;
    using xjqz_win_root::videoRewardNode;
};

using WinRoot = FrameTest;

TEST_F(WinRoot, InitBuildsAnOpaqueTouchSwallowingBackdrop) {
    for (int deviceClass : {1, 2}) {
        // Set before create, so that it is in force when the popup picks its bar height: 230 for
        // class 2, 127 for class 1.
        gdc()->setDeviceClass(deviceClass);
        auto* popup = TestPopup::create(false);
        EXPECT_EQ(popup->topBarHeight, deviceClass == 2 ? 230 : 127);
        ASSERT_NE(popup->backdrop, nullptr);
        EXPECT_TRUE(popup->backdrop->isTouchEnabled());
        EXPECT_EQ(popup->backdrop->getBackgroundColour(), (eng::Color3B{16, 16, 16}));
        EXPECT_FALSE(popup->dimBackdrop);
        EXPECT_EQ(popup->themeColour1, colourOfInt(3));
        EXPECT_EQ(popup->themeColour2, colourOfInt(4));
        EXPECT_EQ(popup->coinWidget, nullptr);
    }
}

TEST_F(WinRoot, SlidesInFromTheLeftDimmingOnlyWhenAsked) {
    for (bool dim : {false, true}) {
        auto* popup = TestPopup::create(false);
        env.scene->addChild(popup);
        popup->dimBackdrop = dim;
        eng::Node* panel = eng::Node::create();
        panel->setPosition(540, 960);
        popup->addChild(panel, 2);
        popup->localfunc_actionIn(panel);
        // The panel jumps one width of 1080 to the left at once, to -540, and then slides back to
        // where it stood before the call.
        EXPECT_FLOAT_EQ(panel->getPositionX(), 540 - 1080);
        env.advance(0.4f);
        EXPECT_NEAR(panel->getPositionX(), 540, 0.01);
        // Asking for dimming turns the backdrop black at opacity 102, which is 40 percent of 255;
        // otherwise it stays opaque.
        EXPECT_EQ(popup->backdrop->getOpacity(), dim ? 102 : 255) << dim;
        const eng::Color3B expected = dim ? eng::Color3B::BLACK : eng::Color3B{16, 16, 16};
        EXPECT_EQ(popup->backdrop->getBackgroundColour(), expected);
    }
}

TEST_F(WinRoot, SlideOutRemovesTheScreenAndTakesNoMoreTaps) {
    auto* popup = TestPopup::create(false);
    env.scene->addChild(popup);
    eng::Node* panel = eng::Node::create();
    popup->addChild(panel);
    popup->localfunc_actionOut(panel, true);
    EXPECT_TRUE(popup->isLeaving());
    // The screen is marked as leaving at once but stays in the scene during the slide. After 0.45
    // s the scene's child list is read, since the popup itself may be gone.
    env.advance(0.3f);
    EXPECT_EQ(popup->getParent(), env.scene);
    env.advance(0.15f);
    EXPECT_TRUE(env.scene->getChildren().empty());
}

TEST_F(WinRoot, CoinWidgetOnlyWithATopBarAndItCountsUp) {
    gdc()->localfunc_gdcSetCoin(100);
    auto* popup = TestPopup::create(true);
    env.scene->addChild(popup);
    ASSERT_NE(popup->coinLabel, nullptr);
    EXPECT_EQ(popup->coinLabel->getString(), "100");
    EXPECT_EQ(popup->coinLabel->getFontSize(), 50);
    gdc()->localfunc_gdcAddCoin(400);
    // The balance is 500 now, but one frame moves the label only from 100 to 110. A loss is not
    // counted down: after 500 is taken the label reads 0 without another frame.
    env.step(1.0f / 60);
    EXPECT_EQ(popup->coinLabel->getString(), "110");
    gdc()->localfunc_gdcSubCoin(500);
    EXPECT_EQ(popup->coinLabel->getString(), "0");
    popup->localfunc_addCoinActions(nullptr);
    EXPECT_EQ(soundCount("gmqz_sound10"), 1);
}

TEST_F(WinRoot, TipCircleShowsTheCountAndBouncesWithItsPause) {
    auto* popup = TestPopup::create(false);
    env.scene->addChild(popup);
    eng::Node* still = popup->localfunc_createTipCircle(0, false);
    EXPECT_EQ(still->getName(), frame_tags::kTipCircleName);
    EXPECT_EQ(still->getChildByName<standin::Label>(frame_tags::kTipLabelName)->getString(), "");
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);

    eng::Node* bouncing = popup->localfunc_createTipCircle(3, true);
    popup->addChild(bouncing);
    EXPECT_EQ(bouncing->getChildByName<standin::Label>(frame_tags::kTipLabelName)->getString(), "3");
    // One bounce ends after 0.84 s and a pause of 1 s follows. The checks fall at 0.13 (height
    // 26), 0.84, 1.74 and 1.94 s, the last one 0.1 s into the second bounce.
    env.advance(0.13f);
    EXPECT_NEAR(bouncing->getPositionY(), 26, 0.01);
    env.advance(0.71f);
    EXPECT_NEAR(bouncing->getPositionY(), 0, 0.01);
    env.advance(0.9f);
    EXPECT_NEAR(bouncing->getPositionY(), 0, 0.01);  // pausing
    env.advance(0.2f);
    EXPECT_GT(bouncing->getPositionY(), 1);  // the next bounce, 1.84 s after the first
}

TEST_F(WinRoot, TransformTextSetsTheBoldFontAndTheTextUnlessZero) {
    auto* popup = TestPopup::create(false);
    auto* text = standin::Label::create("keep", "Arial", 30);
    popup->localfunc_transformText(text, 0);
    EXPECT_EQ(text->getFontName(), "Arial-BoldMT");
    EXPECT_EQ(text->getString(), "keep");
    popup->localfunc_transformText(text, 81);
    EXPECT_EQ(text->getString(), "Cancel");
    EXPECT_EQ(popup->localfunc_transformText(nullptr, 81), nullptr);
}

TEST_F(WinRoot, RewardPopupGrantsItsCoinsOnce) {
    gdc()->localfunc_gdcSetCoin(0);
    auto* popup = TestPopup::create(true);
    env.scene->addChild(popup);
    popup->localfunc_createUIVideo(120);
    ASSERT_NE(popup->videoRewardNode, nullptr);
    auto* claim = popup->videoRewardNode->getChildByTag<standin::Widget>(271);
    // Both clicks come before another frame runs, as in a quick double tap; a second grant would
    // make the balance 240.
    claim->click();
    claim->click();
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 120);
    EXPECT_EQ(popup->videoRewardNode, nullptr);
    env.advance(0.5f);
}

TEST_F(WinRoot, OnlyTheSceneRootAnswersAdEvents) {
    auto* screen = TestPopup::create(false);
    env.scene->addChild(screen);
    auto* page = TestPopup::create(false);
    screen->addChild(page, 10);
    // Both popups exist when the event is posted, but the page is a child of the screen and not of
    // the scene, so one host call is expected, not two.
    env.post("gg08");
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
    env.post("sri4");
    EXPECT_EQ(screen->getChildrenCount(), 3u);  // backdrop, page, curtain
    EXPECT_EQ(page->getChildrenCount(), 1u);
}

}  // namespace
