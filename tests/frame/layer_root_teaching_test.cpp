#include <gtest/gtest.h>

#include "core/time_ctrl.h"
#include "engine/base/director.h"
#include "frame/frame_keys.h"
#include "frame/mistake_popup.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::FrameTest;

using Teaching = FrameTest;

TEST_F(Teaching, OnHidesTheControlsOnceOffShowsThemAndEndsTheTutorialOnce) {
    auto* layer = open();
    env.advance(1);
    layer->localfunc_LayerRoot_setSkipStste(true);
    layer->localfunc_LayerRoot_setSkipStste(true);
    EXPECT_TRUE(layer->teachingState);
    EXPECT_TRUE(layer->skipButton->isVisible());
    EXPECT_TRUE(layer->teachingCaption->isVisible());
    EXPECT_FALSE(layer->shareButton->isVisible());
    EXPECT_FALSE(layer->homeButton->isVisible());
    EXPECT_FALSE(layer->hintButton->isVisible());
    layer->localfunc_LayerRoot_refreshLevelString();  // does not show the controls while teaching
    EXPECT_FALSE(layer->homeButton->isVisible());

    layer->skipButton->click();
    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_EQ(layer->callsOf("skipTeaching"), 1);
    EXPECT_FALSE(layer->skipButton->isVisible());
    EXPECT_TRUE(layer->shareButton->isVisible());
    EXPECT_TRUE(layer->homeButton->isVisible());
    env.advance(0.5f);
    EXPECT_EQ(layer->homeButton->getOpacity(), 255);
}

TEST_F(Teaching, InAChallengeThePauseStaysHidden) {
    auto* layer = open(200, 1);
    layer->localfunc_LayerRoot_setSkipStste(true);
    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_TRUE(layer->homeButton->isVisible());
    EXPECT_FALSE(layer->pauseButton->isVisible());
}

TEST_F(Teaching, FingerPlaysItsTwoFramesInOrder) {
    auto* layer = open();
    EXPECT_EQ(layer->localfunc_LayerRoot_playFingerAni(1), nullptr);
    layer->localfunc_LayerRoot_createTeachingFinger();
    ASSERT_NE(layer->teachingFinger, nullptr);
    EXPECT_EQ(layer->teachingFinger->getLocalZOrder(), 25);
    EXPECT_EQ(layer->teachingFinger->getRotation(), -30);
    for (int order : {1, 2}) {
        layer->teachingFinger->runAction(layer->localfunc_LayerRoot_playFingerAni(order));
        env.step(0.01f);
        EXPECT_EQ(layer->teachingFinger->getImage(),
                  order == 1 ? frame_files::kFinger2 : frame_files::kFinger1);
        env.advance(0.3f);
        EXPECT_EQ(layer->teachingFinger->getImage(),
                  order == 1 ? frame_files::kFinger1 : frame_files::kFinger2);
        env.advance(0.4f);
    }
}

using ResetPress = FrameTest;

standin::Widget* topmostPopup(eng::Node* layer) {
    for (eng::Node* c : layer->getChildren())
        if (c->getLocalZOrder() == 1000) return dynamic_cast<standin::Widget*>(c);
    return nullptr;
}

TEST_F(ResetPress, FirstPressConfirmsOnceThenResetsAtOnce) {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    gdc()->setLastInterstitialTime(now - 91);
    auto* layer = open();
    layer->resetButton->click();
    EXPECT_EQ(layer->callsOf("resetLevel"), 0);
    standin::Widget* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isTouchEnabled());
    ASSERT_NE(MistakePopup::cancelButton(dim), nullptr);
    MistakePopup::cancelButton(dim)->click();
    EXPECT_EQ(layer->callsOf("resetLevel"), 0);
    env.advance(0.45f);
    EXPECT_EQ(topmostPopup(layer), nullptr);

    layer->resetButton->click();
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
    EXPECT_EQ(topmostPopup(layer), nullptr);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
}

TEST_F(ResetPress, ConfirmResetsOnceAndPostsNothing) {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    gdc()->setLastInterstitialTime(now - 1000);
    auto* layer = open();
    layer->localfunc_LayerRoot_createUIRefresh();
    standin::Widget* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    eng::Node* panel = dim->getChildren().front();
    EXPECT_EQ(panel->getChildByTagPath({37, 41})
                  ? dynamic_cast<standin::Label*>(panel->getChildByTagPath({37, 41}))->getString()
                  : "",
              "Reset");
    EXPECT_EQ(dynamic_cast<standin::Label*>(panel->getChildByTag(48))->getString(), "Start again?");
    MistakePopup::confirmButton(dim)->click();
    MistakePopup::confirmButton(dim)->click();
    MistakePopup::cancelButton(dim)->click();
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(hostCalls("showInterstritial"), 0);
}

TEST_F(ResetPress, TheWordGameAsksWithItsOwnText) {
    auto* layer = open();
    gdc()->localfunc_gdcSetCurrentLevelData(800, 0, 1);
    layer->localfunc_LayerRoot_createUIRefresh();
    eng::Node* panel = topmostPopup(layer)->getChildren().front();
    EXPECT_EQ(dynamic_cast<standin::Label*>(panel->getChildByTag(48))->getString(), "Start the words again?");
}

TEST_F(ResetPress, MistakePopupWithoutItsColourNodesBuilds) {
    eng::fileUtils().writeFileAtomic(eng::fileUtils().fullPath(frame_files::kMistakePopup),
                                     R"({"children": [{"tag": 37, "children": [{"type": "Text", "tag": 41},
             {"tag": 45, "children": [{"type": "Text", "tag": 44}, {"type": "Button", "tag": 38}]}]},
            {"type": "Text", "tag": 48},
            {"tag": 46, "children": [{"type": "Text", "tag": 47}, {"type": "Button", "tag": 43}]}]})");
    auto* layer = open();
    layer->localfunc_LayerRoot_createUIRefresh();
    standin::Widget* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    MistakePopup::confirmButton(dim)->click();
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
}

using PausePress = FrameTest;

TEST_F(PausePress, AddsThePausePopupOnce) {
    auto* layer = open();
    layer->pauseButton->click();
    layer->pauseButton->click();
    eng::Node* pause = layer->getChildByTag(frame_tags::kPause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 50);
    EXPECT_EQ(env.count("pause"), 1);
}

using Share = FrameTest;

TEST_F(Share, SavesTheWindowThenThePlayArea) {
    auto* layer = open();
    const eng::Size win = eng::Director::instance().getWinSize();
    const std::size_t children = layer->getChildrenCount();
    layer->shareButton->click();
    ASSERT_EQ(env.screenshots.size(), 1u);
    EXPECT_EQ(env.screenshots[0].first, "tmpShot.jpg");
    env.advance(0.15f);
    ASSERT_EQ(env.screenshots.size(), 2u);
    EXPECT_EQ(env.screenshots[1].first, "screenShot.jpg");
    EXPECT_EQ(env.screenshots[1].second.height, win.height - 130 - 200);
    EXPECT_EQ(env.screenshots[1].second.width, win.width);
    EXPECT_EQ(layer->getChildrenCount(), children);  // the snapshot sprite is gone again
    env.advance(1);                                  // the host's share call does nothing on this platform
}

TEST_F(Share, AFailedSaveStopsTheShare) {
    for (std::vector<bool> answers : {std::vector<bool>{false, true}, std::vector<bool>{true, false}}) {
        env.screenshots.clear();
        env.screenshotAnswers = answers;
        env.host.clearCalls();
        auto* layer = open();
        layer->localfunc_LayerRoot_shareFriend();
        env.advance(1);
        EXPECT_EQ(env.screenshots.size(), answers[0] ? 2u : 1u);
        layer->removeFromParent();
    }
}

}  // namespace
