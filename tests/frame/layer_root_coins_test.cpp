/*
 * Drives the layer on a running scene through taps, posted events and passing time, then reads
 * back its coin counter, hint button and video offer. Tests that need a certain balance, watch
 * count or sale time put it into the data controller before opening the layer, so that it starts
 * from there. After an action they move time on with env.step or env.advance, since counting,
 * fading and polling happen over frames, and compare labels, child nodes, stored values and the
 * calls the recording host took down. The suite names are aliases of one fixture and only group
 * the results.
 */
#include <gtest/gtest.h>

#include "core/app_keys.h"
#include "core/settings_keys.h"
#include "engine/platform/message_box.h"
#include "engine/ui/text.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::Difficulty;
using testsupport::FrameTest;
using testsupport::Level;

using HintPaymentOnScreen = FrameTest;

TEST_F(HintPaymentOnScreen, EnoughCoinsPaysTheHintAndReportsTheSpend) {
    gdc()->localfunc_gdcSetCoin(50);
    auto* layer = open(Difficulty(1), Level(7));
    env.tap(layer->getHintButton());
    EXPECT_EQ(layer->hintsGiven, 1);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 0);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "0");  // a spend shows at once
    EXPECT_EQ(env.host.callsOf("onTalkingDataPurchase"),
              (std::vector<RecordingHost::Call>{{"onTalkingDataPurchase", {"50", "1", "100_1_7"}}}));
    EXPECT_EQ(soundCount("gmqz_sound05"), 1);
    EXPECT_EQ(env.count("shop"), 0);
}

TEST_F(HintPaymentOnScreen, TooFewCoinsOpensTheShopOnce) {
    gdc()->localfunc_gdcSetCoin(49);
    auto* layer = open();
    env.tap(layer->getHintButton());
    // This tap and the next come while the shop is already open and must not stack a second one
    // over it.
    env.tap(layer->getHintButton());
    env.tap(layer->coinWidget);
    EXPECT_EQ(layer->hintsGiven, 0);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 49);
    EXPECT_EQ(env.count("shop"), 1);
    auto* shop = dynamic_cast<testsupport::FakeScreen*>(layer->getChildByTag(frame_tags::kShop));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 200);
    EXPECT_TRUE(shop->touchLayer);
    EXPECT_EQ(hostCalls("onTalkingDataPurchase"), 0);
}

TEST_F(HintPaymentOnScreen, SaleHalvesThePriceAndCountsDown) {
    auto& clock = env.clock();
    // The key holds the moment the sale ends, not its length, so the timer shows the difference to
    // the clock: 3600 seconds, or 01:00:00.
    gdc()->localfunc_gdcSetIntForKey(keys::kSaleTime, static_cast<int>(clock.nowSeconds() + 3600));
    gdc()->localfunc_gdcSetCoin(25);
    auto* layer = open();
    auto* timer = layer->getHintButton()->getChildByTag<eng::ui::Text>(96);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isVisible());
    EXPECT_EQ(timer->getString(), "01:00:00");
    // The clock and the frames are moved separately: the first changes the time left to 3599
    // seconds, the second lets the layer redraw the timer as 59:59.
    clock.advance(1);
    env.advance(1.0f);
    EXPECT_EQ(timer->getString(), "59:59");
    auto* coin = layer->getHintButton()->getChildByName<eng::Label>(frame_tags::kCoinName);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getString(), "25");
    env.tap(layer->getHintButton());
    EXPECT_EQ(layer->hintsGiven, 1);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 0);

    // With the earlier second this makes 3601, one past the end of the sale. The timer is hidden
    // after one second of frames, while the price is read a second later, when it must be back
    // from 25 to 50.
    clock.advance(3600);
    env.advance(1.0f);
    EXPECT_FALSE(timer->isVisible());
    EXPECT_FALSE(layer->getHintButton()->getChildByTag(95)->isVisible());
    env.advance(1.0f);
    EXPECT_EQ(coin->getString(), "50");
}

TEST_F(HintPaymentOnScreen, HintStateSwapsImagesAndKeepsOneReplay) {
    auto* layer = open();
    int plays = 0;  // each play of the 40-frame timeline reaches its last frame once
    layer->getHintTimeline()->setLastFrameCallFunc([&plays] { ++plays; });
    // The first play is due about 10 seconds in. Its 40 frames last 40 / 60 = 0.67 seconds, so the
    // last frame falls between the 9.9 seconds here and the 10.7 reached below.
    env.advance(9.9f);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(layer->getHintTimeline()->isPlaying());
    env.advance(0.8f);
    EXPECT_EQ(plays, 1);
    layer->localfunc_LayerRoot_setHintState(true);
    // The repeated call must not queue a replay of its own; the count after the wait is to be
    // exactly 2.
    layer->localfunc_LayerRoot_setHintState(true);
    EXPECT_EQ(FrameWidgets::normalImage(layer->getHintButton()), frame_files::kHintOn);
    env.advance(15.7f);
    EXPECT_EQ(plays, 2);
    layer->localfunc_LayerRoot_setHintState(false);
    EXPECT_EQ(FrameWidgets::normalImage(layer->getHintButton()), frame_files::kHintOff);
    EXPECT_FALSE(layer->getHintButton()->isTouchEnabled());
    EXPECT_FALSE(layer->getHintButton()->getChildByTag(209)->isVisible());
    // 30 seconds is longer than either wait above, so a replay left pending by the switch to off
    // would show as a third play.
    env.advance(30);
    EXPECT_EQ(plays, 2);
}

using CoinCounterOnScreen = FrameTest;

TEST_F(CoinCounterOnScreen, CoinWidgetFadesOutAndIn) {
    auto* layer = open();
    layer->localfunc_LayerRoot_hideButtonShareAndCoin();
    env.advance(0.45f);
    EXPECT_EQ(layer->coinWidget->getOpacity(), 0);
    layer->localfunc_LayerRoot_showButtonShareAndCoin();
    env.advance(0.45f);
    EXPECT_EQ(layer->coinWidget->getOpacity(), 255);
}

TEST_F(CoinCounterOnScreen, GainsCountUpAndRestartFromTheNumberShown) {
    gdc()->localfunc_gdcSetCoin(100);
    auto* layer = open();
    gdc()->localfunc_gdcAddCoin(400);
    // The step comes from the gain: 400 / 40 = 10, so one frame takes the label from 100 to 110.
    EXPECT_EQ(layer->getCoinStep(), 10);
    env.step(1.0f / 60);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "110");
    gdc()->localfunc_gdcAddCoin(39);
    // The new gain of 39 sets the step to 0 although 429 coins are still to be counted, and a step
    // of 0 moves by 1: 110 becomes 111.
    EXPECT_EQ(layer->getCoinStep(), 0);
    env.step(1.0f / 60);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "111");
    // From 111 to 539 at 1 per frame takes 428 frames, about 7 seconds at 60 a second.
    env.advance(20);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "539");
    // 539 + 99999 would be 100538, but the balance is capped at 99999.
    gdc()->localfunc_gdcAddCoin(99999);
    env.advance(2);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "99999");
    EXPECT_EQ(layer->getCoinLabel()->getSystemFontSize(), 46);
    gdc()->localfunc_gdcSubCoin(98766);
    EXPECT_EQ(layer->getCoinLabel()->getString(), "1233");
    EXPECT_EQ(layer->getCoinLabel()->getSystemFontSize(), 48);
}

TEST_F(CoinCounterOnScreen, BurstFliesTwentyFiveCoinsToTheIcon) {
    auto* layer = open();
    eng::Node* icon = layer->coinWidget->getChildByTag(frame_tags::kCoinIcon);
    // The flying coins are children of the layer itself, so the child count shows them appear and,
    // after 0.6 + 0.6 + 0.1 = 1.3 seconds, be gone.
    const std::size_t before = layer->getChildrenCount();
    layer->localfunc_LayerRoot_addCoinActions(icon);
    EXPECT_EQ(layer->getChildrenCount(), before + 25);
    EXPECT_EQ(soundCount("gmqz_sound10"), 1);
    env.advance(0.6f + 0.05f * 12 + 0.1f);
    EXPECT_EQ(layer->getChildrenCount(), before);
    EXPECT_EQ(soundCount("gmqz_sound09"), 1);
    layer->localfunc_LayerRoot_addCoinActions(nullptr);
    EXPECT_EQ(layer->getChildrenCount(), before);
}

using VideoOfferOnScreen = FrameTest;

TEST_F(VideoOfferOnScreen, BadgeCountsDownAndClosesAtTheLimit) {
    gdc()->setDailyWatchVideoCount(4);
    auto* layer = open();
    ASSERT_NE(layer->getVideoCountLabel(), nullptr);
    EXPECT_EQ(layer->getVideoCountLabel()->getString(), "2");
    // The event counts a video and opens the reward popup within the post; the badge is read a
    // frame later.
    env.post("vo1");
    EXPECT_NE(layer->getVideoRewardNode(), nullptr);
    env.step(0.01f);
    EXPECT_EQ(layer->getVideoCountLabel()->getString(), "1");
    env.post("vo1");
    env.step(0.01f);
    EXPECT_EQ(gdc()->getDailyWatchVideoCount(), 6);
    EXPECT_FALSE(layer->getVideoCountLabel()->getParent()->isVisible());
    EXPECT_EQ(
        layer->getVideoButton()->getChildByTag<eng::ui::ImageView>(1)->getVirtualRenderer()->getSourceName(),
        frame_files::kVideoNotReadyIcon);
    env.advance(3);  // the poll does not bring the badge back
    EXPECT_FALSE(layer->getVideoCountLabel()->getParent()->isVisible());
}

TEST_F(VideoOfferOnScreen, PollShowsTheBadgeWhenAVideoBecomesReady) {
    env.host.setVideoReady(false);
    auto* layer = open();
    EXPECT_FALSE(layer->getVideoCountLabel()->getParent()->isVisible());
    env.host.setVideoReady(true);
    // No event tells the layer that a video became ready, so it has to notice by polling; 1.05
    // seconds must include one poll.
    env.advance(1.05f);
    EXPECT_TRUE(layer->getVideoCountLabel()->getParent()->isVisible());
    EXPECT_EQ(
        layer->getVideoButton()->getChildByTag<eng::ui::ImageView>(1)->getVirtualRenderer()->getSourceName(),
        frame_files::kVideoReadyIcon);
}

TEST_F(VideoOfferOnScreen, AtTheLimitTheButtonHasNoBadge) {
    gdc()->setDailyWatchVideoCount(6);
    auto* layer = open();
    // Opened at the limit, the layer builds no badge, so callers must expect a null label here,
    // unlike when the sixth video comes in while the layer is open.
    EXPECT_EQ(layer->getVideoCountLabel(), nullptr);
    EXPECT_EQ(
        layer->getVideoButton()->getChildByTag<eng::ui::ImageView>(1)->getVirtualRenderer()->getSourceName(),
        frame_files::kVideoNotReadyIcon);
}

TEST_F(VideoOfferOnScreen, WithTheShopOpenTheFrameNeitherGrantsNorCounts) {
    gdc()->localfunc_gdcSetCoin(0);
    auto* layer = open();
    layer->localfunc_LayerRoot_createShopLayer();
    // The button did not ask for this video. With the shop open the frame leaves such an event
    // alone: no popup, no count, and the badge stays at six.
    env.post("vo1");
    env.step(0.01f);
    EXPECT_EQ(layer->getVideoRewardNode(), nullptr);
    EXPECT_EQ(gdc()->getDailyWatchVideoCount(), 0);
    EXPECT_EQ(layer->getVideoCountLabel()->getString(), "6");
}

TEST_F(VideoOfferOnScreen, PressDecisionOnTheButton) {
    struct Case {
        const char* what;
        bool network;
        int firstWatch, count;
        bool ready;
        int popups, videos, messages;
    };
    const Case cases[] = {
        {"no network", false, 1, 0, true, 0, 0, 0}, {"first watch", true, 1, 0, true, 1, 0, 0},
        {"limit", true, 0, 6, true, 0, 0, 0},       {"ready", true, 0, 2, true, 0, 1, 0},
        {"not ready", true, 0, 2, false, 0, 0, 1},
    };
    // Rows share one environment, so the stored flags, host calls and message box are set afresh
    // before each layer opens, and the layer is removed at the end.
    for (const Case& c : cases) {
        gdc()->localfunc_gdcSetIntForKey(keys::kFirstWatchVideo, c.firstWatch);
        gdc()->localfunc_gdcSetBoolForKey(keys::kAdsNo, false);
        gdc()->setDailyWatchVideoCount(c.count);
        xjqz_z_x_event_helper::getInstance()->networkAvailable = c.network;
        env.host.setVideoReady(c.ready);
        env.host.clearCalls();
        eng::messageBox().reset();
        auto* layer = open();
        // Sounds are not cleared between rows, so the click is checked as a difference. It is
        // expected even where the press does nothing else.
        const int clicks = soundCount("gmqz_sound03");
        env.tap(layer->getVideoButton());
        EXPECT_EQ(soundCount("gmqz_sound03"), clicks + 1) << c.what;
        EXPECT_EQ(layer->getVideoInfoNode() != nullptr, c.popups == 1) << c.what;
        EXPECT_EQ(hostCalls("showVideo"), c.videos) << c.what;
        EXPECT_EQ(static_cast<int>(eng::messageBox().shown().size()), c.messages) << c.what;
        EXPECT_EQ(gdc()->localfunc_gdcGetBoolForKey(keys::kAdsNo, false), c.messages == 1) << c.what;
        if (c.popups) {
            // Opening the popup uses up the first-watch flag and its mark on the button, so a
            // later press goes on to the usual decision.
            EXPECT_EQ(gdc()->localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1), 0) << c.what;
            EXPECT_EQ(layer->getVideoButton()->getChildByName(frame_tags::kFirstVideoMarkName), nullptr)
                << c.what;
        }
        if (c.messages) {
            EXPECT_EQ(eng::messageBox().shown()[0].title, "Video will be available soon") << c.what;
        }
        layer->removeFromParent();
    }
}

TEST_F(VideoOfferOnScreen, FirstTimePopupWatchesOrCloses) {
    auto* layer = open();
    env.tap(layer->getVideoButton());
    ASSERT_NE(layer->getVideoInfoNode(), nullptr);
    auto* texts = layer->getVideoInfoNode();
    EXPECT_EQ(texts->getChildByTag<eng::ui::Text>(176)->getString(), "Get 50 coins!");
    EXPECT_EQ(texts->getChildByTag<eng::ui::Text>(184)->getString(), "6 times a day");
    env.advance(0.45f);
    env.tap(texts->getChildByTag<eng::ui::Button>(291));
    // Choosing to watch drops the popup at once, while the close button at 303 lets it play out:
    // it is still there after the tap and gone 0.45 seconds later.
    EXPECT_EQ(layer->getVideoInfoNode(), nullptr);
    EXPECT_EQ(hostCalls("showVideo"), 1);

    layer->localfunc_LayerRoot_createVideoFreeUI();
    env.advance(0.45f);
    env.tap(layer->getVideoInfoNode()->getChildByTag<eng::ui::Button>(303));
    EXPECT_NE(layer->getVideoInfoNode(), nullptr);
    env.advance(0.45f);
    EXPECT_EQ(layer->getVideoInfoNode(), nullptr);
}

TEST_F(VideoOfferOnScreen, FirstTimePopupWithoutAVideoKeepsItselfAndSaysSo) {
    auto* layer = open();
    env.host.setVideoReady(false);
    layer->localfunc_LayerRoot_createVideoFreeUI();
    env.advance(0.45f);
    env.tap(layer->getVideoInfoNode()->getChildByTag<eng::ui::Button>(291));
    EXPECT_NE(layer->getVideoInfoNode(), nullptr);
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_TRUE(gdc()->localfunc_gdcGetBoolForKey(keys::kAdsNo, false));
    // Without a network the press stays silent, so the message count remains at the one from
    // before.
    xjqz_z_x_event_helper::getInstance()->networkAvailable = false;
    env.tap(layer->getVideoInfoNode()->getChildByTag<eng::ui::Button>(291));
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(hostCalls("showVideo"), 0);
}

TEST_F(VideoOfferOnScreen, RewardPopupGrantsOnceFromEitherButton) {
    for (int button : {273, 271}) {
        gdc()->localfunc_gdcSetCoin(0);
        env.host.clearCalls();
        auto* layer = open();
        layer->localfunc_LayerRoot_createUIVideo();
        eng::Node* popup = layer->getVideoRewardNode();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent()->getLocalZOrder(), 201);
        env.advance(0.45f);
        // 102 is 0.4 * 255; the popup keeps 255 because the backdrop's opacity is not passed down
        // to it.
        EXPECT_EQ(popup->getParent()->getOpacity(), 102);  // the backdrop dims, the popup does not
        EXPECT_EQ(popup->getDisplayedOpacity(), 255);
        const int coins = gdc()->localfunc_gdcGetWatchVideoCoin();
        EXPECT_EQ(popup->getChildByTag<eng::ui::Text>(277)->getString(), std::to_string(coins));
        auto* claim = popup->getChildByTag<eng::ui::Button>(button);
        env.advance(0.45f);
        env.tap(claim);
        // Once claimed, neither a repeated tap nor the other button may pay or report again.
        env.tap(claim);
        env.tap(popup->getChildByTag<eng::ui::Button>(button == 273 ? 271 : 273));
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins) << button;
        EXPECT_EQ(env.host.callsOf("onTalkingDataReward"),
                  (std::vector<RecordingHost::Call>{
                      {"onTalkingDataReward", {std::to_string(coins), "show_video"}}}));
        EXPECT_EQ(layer->getVideoRewardNode(), nullptr);
        env.advance(2);
        EXPECT_EQ(layer->getCoinLabel()->getString(), std::to_string(coins));
        layer->removeFromParent();
    }
}

TEST_F(VideoOfferOnScreen, TwoVideosBeforeAClaimPayTwice) {
    gdc()->localfunc_gdcSetCoin(0);
    auto* layer = open();
    env.post("vo1");
    eng::Node* first = layer->getVideoRewardNode();
    ASSERT_NE(first, nullptr);
    // The second video takes the first popup off the layer, which could free it; the reference
    // keeps the node valid for the checks below.
    eng::RefPtr<eng::Node> keep(first);
    env.post("vo1");
    EXPECT_EQ(gdc()->getDailyWatchVideoCount(), 2);
    eng::Node* second = layer->getVideoRewardNode();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    const int coins = gdc()->localfunc_gdcGetWatchVideoCoin();
    // The unclaimed amount is carried into the new popup, so one claim pays for both videos.
    EXPECT_EQ(second->getChildByTag<eng::ui::Text>(277)->getString(), std::to_string(2 * coins));
    env.advance(0.45f);
    env.tap(second->getChildByTag<eng::ui::Button>(271));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 2 * coins);
    // A claimed popup pays nothing more into the next one.
    env.post("vo1");
    ASSERT_NE(layer->getVideoRewardNode(), nullptr);
    EXPECT_EQ(layer->getVideoRewardNode()->getChildByTag<eng::ui::Text>(277)->getString(),
              std::to_string(coins));
}

TEST_F(VideoOfferOnScreen, AVideoTheButtonAskedForPaysTheFrameWhateverIsOpen) {
    gdc()->localfunc_gdcSetCoin(0);
    // With the flag at 0 the press starts a video; otherwise it would open the first-time popup.
    gdc()->localfunc_gdcSetIntForKey(keys::kFirstWatchVideo, 0);
    auto* layer = open();
    env.tap(layer->getVideoButton());
    ASSERT_EQ(hostCalls("showVideo"), 1);
    // The player opens the shop while the video plays; its end pays the frame once.
    layer->localfunc_LayerRoot_createShopLayer();
    env.post("vo1");
    // One video sends both events, and together they may pay only once.
    env.post(std::string(events::kVideoClosed));
    env.step(0.01f);
    ASSERT_NE(layer->getVideoRewardNode(), nullptr);
    EXPECT_EQ(gdc()->getDailyWatchVideoCount(), 1);
    EXPECT_EQ(layer->getVideoCountLabel()->getString(), "5");
    // A later video the frame did not ask for pays nothing while the shop is open.
    env.post("vo1");
    env.step(0.01f);
    EXPECT_EQ(gdc()->getDailyWatchVideoCount(), 1);
}

}  // namespace
