/*
 * Opens puzzle screens and checks what set-up leaves behind: child nodes and z orders, the stored
 * position and title, bar sizes per device class, and the answers to ad events. Most tests get
 * their screen from the fixture's open() and read its nodes directly. Where time or events matter,
 * they advance the clock or post events through env and count the resulting host calls. The tests
 * that alter the hint layout file do so before opening, because the screen is built from it.
 */
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "engine/actions/action.h"
#include "engine/base/director.h"
#include "frame/frame_keys.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::colourOfInt;
using testsupport::DeviceClass;
using testsupport::Difficulty;
using testsupport::FrameTest;
using testsupport::Game;
using testsupport::kChallenge;
using testsupport::Level;

using LayerRootSetUp = FrameTest;

TEST_F(LayerRootSetUp, BuildsTheChildMapAtItsZOrders) {
    auto* layer = open(Difficulty(0), Level(5));
    const eng::Size win = eng::Director::instance().getWinSize();
    const struct {
        const char* what;
        eng::Node* node;
        int z;
    } cases[] = {
        {"background", layer->background, -4},
        {"bottom bar", layer->bottomBar, 2},
        {"home", layer->getHomeButton(), 3},
        {"pause", layer->getPauseButton(), 3},
        {"video", layer->getVideoButton(), 3},
        {"reset", layer->getResetButton(), 3},
        {"hint node", layer->hintNode, 3},
        {"share", layer->shareButton, 3},
        {"skip", layer->skipButton, 30},
        {"caption", layer->getTeachingCaption(), 30},
        {"transition", layer->getSceneAnimation(), 100},
    };
    // A missing node ends the test here with its name in the message, so the lines after the loop
    // can use the table's nodes without checking for null.
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.what;
        EXPECT_EQ(c.node->getParent(), layer) << c.what;
        EXPECT_EQ(c.node->getLocalZOrder(), c.z) << c.what;
    }
    ASSERT_NE(layer->titleLabel, nullptr);
    EXPECT_EQ(layer->titleLabel->getParent()->getLocalZOrder(), 1);  // the top bar
    EXPECT_EQ(layer->titleLabel->getDisplayedOpacity(), 255);
    EXPECT_EQ(layer->getCoinLabel()->getDisplayedOpacity(), 255);
    EXPECT_EQ(layer->background->getBackGroundColor(), colourOfInt(1));
    EXPECT_EQ(layer->background->getContentSize().width, win.width);
    ASSERT_NE(layer->getHintButton(), nullptr);
    EXPECT_EQ(layer->getHintButton()->getParent(), layer->hintNode);
    EXPECT_FALSE(layer->skipButton->isVisible());
    EXPECT_FALSE(layer->getTeachingCaption()->isVisible());
    EXPECT_EQ(layer->coinWidget->getChildByTag(frame_tags::kCoinIcon)->getLocalZOrder(), 2);
}

// Looks at the screen when the title refresh shows the controls (step 12 of the set-up).
class OrderProbe : public testsupport::TestPuzzleLayer {
  public:
    // Records what exists before handing the call on, so the entry shows the state just before the
    // controls appear. A missing transition is recorded as text rather than dereferenced, so a
    // wrong order fails as a readable comparison instead of a crash.
    void localfunc_LayerRoot_showButtonBottom(bool animate) override {
        if (!getSceneAnimation()) {
            seen.push_back("no transition yet");
        } else {
            seen.push_back(std::string(background ? "background, " : "") + "title " +
                           titleLabel->getString() + ", bands " +
                           std::to_string(getSceneAnimation()->getContainer()->getChildrenCount()) +
                           ", level id " + std::to_string(levelId));
        }
        TestPuzzleLayer::localfunc_LayerRoot_showButtonBottom(animate);
    }
    std::vector<std::string> seen;
};

TEST_F(LayerRootSetUp, RunsItsStepsInOrder) {
    gdc()->setBottomBarHeight(200);
    auto* probe = eng::makeAutoreleased<OrderProbe>();
    ASSERT_TRUE(probe->init(testsupport::kFrameGame, 1, 5));
    // Bars, position, background and transition come before the title; the reveal comes last.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"background, title Easy-5, bands 0, level id 25"}));
    // The probe saw 0 bands and there are 10 once init returns, so the reveal starts after the
    // title refresh.
    EXPECT_EQ(probe->getSceneAnimation()->getContainer()->getChildrenCount(), 10u);
    EXPECT_EQ(probe->callsOf("hideButtonCustom"), 0);
}

TEST_F(LayerRootSetUp, StoresAndSavesThePositionAndTitlesIt) {
    auto* layer = open(Difficulty(1), Level(5));
    EXPECT_EQ(layer->levelId, 25);
    EXPECT_FALSE(layer->isChallenge);
    EXPECT_EQ(gdc()->getCurrentGameId(), testsupport::kFrameGame);
    EXPECT_EQ(gdc()->getCurrentDifficulty(), 1);
    EXPECT_EQ(gdc()->getCurrentLevel(), 5);
    EXPECT_EQ(layer->titleLabel->getString(), "Easy-5");
    EXPECT_EQ(hostCalls("showAds"), 1);
}

TEST_F(LayerRootSetUp, DifficultyFrom200IsAChallengeThatSavesNothing) {
    auto* normal = open(Difficulty(199), Level(1));
    EXPECT_FALSE(normal->isChallenge);
    // Read after the normal screen has stored its own difficulty, 199, which the challenge must
    // leave as it is.
    const int savedDifficulty = gdc()->getCurrentDifficulty();
    auto* challenge = open(kChallenge, Level(3));
    EXPECT_TRUE(challenge->isChallenge);
    EXPECT_EQ(challenge->levelId, 10003);
    EXPECT_EQ(gdc()->getCurrentDifficulty(), savedDifficulty);
    EXPECT_EQ(challenge->titleLabel->getString(), "Daily challenge");
    EXPECT_FALSE(challenge->getPauseButton()->isVisible());
}

// The title's y is half the bar height for class 1 (130 / 2 = 65) and class 3 (160 / 2 = 80), but
// not for class 2, where it is 75 and not 115. The home button's y is the same for all three: 200
// - 68 = 132.
TEST_F(LayerRootSetUp, BarHeightsAndRowByDeviceClass) {
    const struct {
        int deviceClass;
        float topBar;
        float homeX, hintX;
        float titleY;
    } cases[] = {{1, 130, 144, 913, 65}, {3, 160, 268, 1230, 80}, {2, 230, 144, 913, 75}};
    for (const auto& c : cases) {
        auto* layer = open(Difficulty(0), Level(1), DeviceClass(c.deviceClass));
        EXPECT_EQ(layer->topBarHeight, c.topBar) << c.deviceClass;
        EXPECT_EQ(layer->bottomBarHeight, 200) << c.deviceClass;
        EXPECT_EQ(layer->getHomeButton()->getPositionX(), c.homeX) << c.deviceClass;
        EXPECT_EQ(layer->hintNode->getPositionX(), c.hintX) << c.deviceClass;
        EXPECT_EQ(layer->getHomeButton()->getPositionY(), 200 - 68) << c.deviceClass;
        EXPECT_EQ(layer->titleLabel->getPositionY(), c.titleY) << c.deviceClass;
        layer->removeFromParent();
    }
}

// No time passes between opening and the band count, so all ten bands are still there. The host
// call count is cumulative: each of the two events adds one request.
TEST_F(LayerRootSetUp, RegistersTheAdEventsAndRevealsTheScreen) {
    auto* layer = open();
    EXPECT_EQ(gdc()->localfunc_gdcGetIntForKey(keys::kWordEffectIndex, -1), 0);
    EXPECT_EQ(layer->getSceneAnimation()->getContainer()->getChildrenCount(), 10u);
    env.post("gg08");
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
    env.post("si3");  // the bridge always has an interstitial ready
    EXPECT_EQ(hostCalls("showInterstritial"), 2);
}

// Both layers are puzzle layers, so if the page answered as well, the count would be 2.
TEST_F(LayerRootSetUp, APageOverTheScreenDoesNotAnswerAdEvents) {
    auto* layer = open();
    auto* page = testsupport::TestPuzzleLayer::create(Game(testsupport::kFrameGame), Difficulty(0), Level(1));
    layer->addChild(page, 10);
    env.post("gg08");
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
}

TEST_F(LayerRootSetUp, AdsCurtainSwallowsForOneSecondThenAsksAndRemovesItself) {
    auto* layer = open();
    const std::size_t before = layer->getChildrenCount();
    env.post("sri4");
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    auto* curtain = dynamic_cast<eng::ui::Layout*>(layer->getChildren().back());
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->getLocalZOrder(), 1000);
    EXPECT_TRUE(curtain->isTouchEnabled());
    EXPECT_EQ(curtain->getOpacity(), 229);
    env.advance(0.9f);
    EXPECT_EQ(layer->getChildrenCount(), before + 1);
    env.advance(0.2f);
    // The clock is now 1.1 s on, past the curtain's one second. The event helper is updated by
    // hand so that a request passed through it shows in the counts read below.
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(layer->getChildrenCount(), before);
    EXPECT_EQ(hostCalls("showInterstritial"), 1);
}

// The replacement layout has a text but no button. Both tagged actions must still be on the hint
// node. The calls at the end have no expectation of their own: they pass by coping with the absent
// button.
TEST_F(LayerRootSetUp, HintNodeWithoutItsButtonStillBuilds) {
    eng::fileUtils().writeFileAtomic(
        eng::fileUtils().fullPath(frame_files::kHintNode),
        R"({"root": {"type": "Node", "children": [{"type": "Text", "tag": 96}]}})");
    auto* layer = open();
    ASSERT_NE(layer->hintNode, nullptr);
    EXPECT_EQ(layer->getHintButton(), nullptr);
    EXPECT_NE(layer->hintNode->getActionByTag(frame_tags::kHintReplay), nullptr);
    EXPECT_NE(layer->hintNode->getActionByTag(frame_tags::kHintCostRefresh), nullptr);
    layer->localfunc_LayerRoot_setHintState(true);
    layer->localfunc_LayerRoot_hideButtonBottom(false);
    layer->localfunc_LayerRoot_showButtonBottom(true);
    env.advance(2);
}

// A missing file yields an empty hint node rather than a null one. The two seconds let the
// screen's timed actions run with nothing below that node.
TEST_F(LayerRootSetUp, MissingHintFileGivesAScreenWithoutHints) {
    eng::fileUtils().remove(eng::fileUtils().fullPath(frame_files::kHintNode));
    auto* layer = open();
    ASSERT_NE(layer->hintNode, nullptr);
    EXPECT_EQ(layer->hintNode->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getHintButton(), nullptr);
    env.advance(2);
}

}  // namespace
