/*
 * Drives an open puzzle screen through its tutorial mode, the reset confirmation, the pause button
 * and the picture sharing. Input goes in as taps or direct calls on the layer, and env moves the
 * clock so that popups, fades and delayed saves can finish. Results are read from the node tree,
 * from the calls the test layer counts, from the host calls and from the screenshots env records.
 * Popup tests wait 0.45 s between opening a popup and tapping its buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/time_ctrl.h"
#include "engine/base/director.h"
#include "engine/ui/text.h"
#include "frame/frame_keys.h"
#include "frame/mistake_popup.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::Difficulty;
using testsupport::FrameTest;
using testsupport::Game;
using testsupport::kChallenge;
using testsupport::Level;

using Teaching = FrameTest;

// Switching the tutorial on twice must leave the same state as once. The tap on the skip button
// already ends it, so the explicit call with false finds it off, and the skipTeaching count stays
// at 1.
TEST_F(Teaching, OnHidesTheControlsOnceOffShowsThemAndEndsTheTutorialOnce) {
    auto* layer = open();
    env.advance(1);
    layer->localfunc_LayerRoot_setSkipStste(true);
    layer->localfunc_LayerRoot_setSkipStste(true);
    EXPECT_TRUE(layer->teachingState);
    EXPECT_TRUE(layer->skipButton->isVisible());
    EXPECT_TRUE(layer->getTeachingCaption()->isVisible());
    EXPECT_FALSE(layer->shareButton->isVisible());
    EXPECT_FALSE(layer->getHomeButton()->isVisible());
    EXPECT_FALSE(layer->getHintButton()->isVisible());
    layer->localfunc_LayerRoot_refreshLevelString();  // does not show the controls while teaching
    EXPECT_FALSE(layer->getHomeButton()->isVisible());

    env.tap(layer->skipButton);
    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_EQ(layer->callsOf("skipTeaching"), 1);
    EXPECT_FALSE(layer->skipButton->isVisible());
    EXPECT_TRUE(layer->shareButton->isVisible());
    EXPECT_TRUE(layer->getHomeButton()->isVisible());
    // Half a second is enough for the home button's fade-in to reach full opacity.
    env.advance(0.5f);
    EXPECT_EQ(layer->getHomeButton()->getOpacity(), 255);
}

// Ending the tutorial brings the controls back, but in a challenge the pause button was hidden to
// begin with and must not come back with them.
TEST_F(Teaching, InAChallengeThePauseStaysHidden) {
    auto* layer = open(kChallenge, Level(1));
    layer->localfunc_LayerRoot_setSkipStste(true);
    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_TRUE(layer->getHomeButton()->isVisible());
    EXPECT_FALSE(layer->getPauseButton()->isVisible());
}

// Gives only the file name of the sprite's texture, so the folder in front of it does not affect a
// comparison. A sprite without a texture gives an empty string.
std::string shownFile(const eng::Sprite* sprite) {
    const eng::Texture2D* texture = sprite->getTexture();
    return texture ? std::filesystem::path(texture->getPath()).filename().string() : std::string();
}

std::string fileName(const char* path) {
    return std::filesystem::path(path).filename().string();
}

// Until the finger sprite exists, asking for its animation gives null. The order names the
// sequence, not the first picture: order 1 starts with kFinger2 and goes on to kFinger1, and order
// 2 does the reverse. The pictures are read at 0.01 s and 0.31 s, and the next order starts at
// 0.71 s.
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
        EXPECT_EQ(shownFile(layer->teachingFinger),
                  fileName(order == 1 ? frame_files::kFinger2 : frame_files::kFinger1));
        env.advance(0.3f);
        EXPECT_EQ(shownFile(layer->teachingFinger),
                  fileName(order == 1 ? frame_files::kFinger1 : frame_files::kFinger2));
        env.advance(0.4f);
    }
}

using ResetPress = FrameTest;

// Returns the first child at z order 1000, in child order, or null if there is none or if it is
// not a Layout. The ads curtain uses the same z order, so this helper suits only tests that do not
// raise it.
eng::ui::Layout* topmostPopup(eng::Node* layer) {
    for (eng::Node* c : layer->getChildren())
        if (c->getLocalZOrder() == 1000) return dynamic_cast<eng::ui::Layout*>(c);
    return nullptr;
}

// The first press only opens the popup. Cancelling it still uses up the first-time question, so
// the second press resets without asking and also requests an interstitial.
TEST_F(ResetPress, FirstPressConfirmsOnceThenResetsAtOnce) {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    gdc()->setLastInterstitialTime(now - 91);
    auto* layer = open();
    env.tap(layer->getResetButton());
    EXPECT_EQ(layer->callsOf("resetLevel"), 0);
    eng::ui::Layout* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isTouchEnabled());
    ASSERT_NE(MistakePopup::cancelButton(dim), nullptr);
    // Lets the popup finish opening before the tap; the same wait after the tap lets it close and
    // leave the tree.
    env.advance(0.45f);
    env.tap(MistakePopup::cancelButton(dim));
    EXPECT_EQ(layer->callsOf("resetLevel"), 0);
    env.advance(0.45f);
    EXPECT_EQ(topmostPopup(layer), nullptr);

    env.tap(layer->getResetButton());
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
    EXPECT_EQ(topmostPopup(layer), nullptr);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
}

// The last interstitial is 1000 s back, longer than the 91 s that sufficed for a request in the
// test above. A count of 0 therefore shows that confirming does not ask for one, not that the wait
// was too short. The two extra taps check that the popup acts on its first answer only.
TEST_F(ResetPress, ConfirmResetsOnceAndPostsNothing) {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    gdc()->setLastInterstitialTime(now - 1000);
    auto* layer = open();
    layer->localfunc_LayerRoot_createUIRefresh();
    eng::ui::Layout* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    eng::Node* panel = dim->getChildren().front();
    // Tag 41 inside tag 37 is the popup's title. If the path is missing, the empty string makes
    // the comparison fail instead of a null pointer being used.
    EXPECT_EQ(panel->getChildByTagPath({37, 41})
                  ? dynamic_cast<eng::ui::Text*>(panel->getChildByTagPath({37, 41}))->getString()
                  : "",
              "Reset");
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(panel->getChildByTag(48))->getString(), "Start again?");
    env.advance(0.45f);
    env.tap(MistakePopup::confirmButton(dim));
    env.tap(MistakePopup::confirmButton(dim));
    env.tap(MistakePopup::cancelButton(dim));
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(hostCalls("showInterstritial"), 0);
}

TEST_F(ResetPress, TheWordGameAsksWithItsOwnTextAlsoInAChallenge) {
    // The player's last classic position is another game's; the running screen decides.
    gdc()->localfunc_gdcSetCurrentLevelData(testsupport::kFrameGame, 0, 1);
    for (int difficulty : {0, 200}) {
        auto* layer = testsupport::TestPuzzleLayer::create(Game(800), Difficulty(difficulty), Level(1));
        env.scene->addChild(layer);
        env.tap(layer->getResetButton());
        ASSERT_NE(topmostPopup(layer), nullptr) << difficulty;
        eng::Node* panel = topmostPopup(layer)->getChildren().front();
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(panel->getChildByTag(48))->getString(),
                  "Start the words again?")
            << difficulty;
        layer->removeFromParent();
        // The press above used up the first-time question. Setting the flag again makes the next
        // difficulty's press open the popup too, instead of resetting at once.
        gdc()->localfunc_gdcSetBoolForKey(keys::kGameFirstRefresh, true);
    }
    // Another game keeps the generic text when the last position is the word game's.
    gdc()->localfunc_gdcSetCurrentLevelData(800, 0, 1);
    auto* layer = open();
    layer->localfunc_LayerRoot_createUIRefresh();
    eng::Node* panel = topmostPopup(layer)->getChildren().front();
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(panel->getChildByTag(48))->getString(), "Start again?");
}

// This layout keeps the texts and the two buttons, 38 to cancel and 43 to confirm, but leaves out
// the nodes that take colours. Building the popup must skip those and still give a working confirm
// button.
TEST_F(ResetPress, MistakePopupWithoutItsColourNodesBuilds) {
    eng::fileUtils().writeFileAtomic(eng::fileUtils().fullPath(frame_files::kMistakePopup),
                                     R"({"root": {"children": [
            {"tag": 37, "children": [{"type": "Text", "tag": 41},
                {"tag": 45, "children": [{"type": "Text", "tag": 44}, {"type": "Button", "tag": 38, "size": [300, 120]}]}]},
            {"type": "Text", "tag": 48},
            {"tag": 46, "children": [{"type": "Text", "tag": 47}, {"type": "Button", "tag": 43, "size": [300, 120]}]}]}})");
    auto* layer = open();
    layer->localfunc_LayerRoot_createUIRefresh();
    eng::ui::Layout* dim = topmostPopup(layer);
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(MistakePopup::confirmButton(dim), nullptr);
    env.advance(0.45f);
    env.tap(MistakePopup::confirmButton(dim));
    EXPECT_EQ(layer->callsOf("resetLevel"), 1);
}

using PausePress = FrameTest;

// The second tap must not build another popup, which the count of 1 shows. At z order 50 the pause
// popup lies above the controls (3) and the skip button (30) but below the transition (100).
TEST_F(PausePress, AddsThePausePopupOnce) {
    auto* layer = open();
    env.tap(layer->getPauseButton());
    env.tap(layer->getPauseButton());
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
    env.tap(layer->shareButton);
    ASSERT_EQ(env.screenshots.size(), 1u);
    EXPECT_EQ(env.screenshots[0].first, "tmpShot.jpg");
    env.advance(0.15f);
    ASSERT_EQ(env.screenshots.size(), 2u);
    EXPECT_EQ(env.screenshots[1].first, "screenShot.jpg");
    // The second picture leaves out the top bar (130) and the bottom bar (200), so a window 1920
    // high would give a picture 1590 high. Its width stays that of the window.
    EXPECT_EQ(env.screenshots[1].second.height, win.height - 130 - 200);
    EXPECT_EQ(env.screenshots[1].second.width, win.width);
    EXPECT_EQ(layer->getChildrenCount(), children);  // the snapshot sprite is gone again
    env.advance(1);                                  // the host's share call does nothing on this platform
}

// Each round answers the two saves in turn. If the first fails, the second is not tried and one
// screenshot is recorded; if the second fails, both were tried and two are recorded.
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

TEST_F(Share, WithoutASaverTheEngineWritesBothPictures) {
    // With no saver installed, the layer falls back to the engine, so the test looks for real
    // files in the writable folder instead of env's record.
    FrameScreens::current().saveScreenshot = nullptr;
    auto* layer = open();
    layer->localfunc_LayerRoot_shareFriend();
    env.advance(1);
    const std::string dir = eng::fileUtils().writablePath();
    EXPECT_TRUE(eng::fileUtils().exists(dir + "tmpShot.jpg"));
    EXPECT_TRUE(eng::fileUtils().exists(dir + "screenShot.jpg"));
}

}  // namespace
