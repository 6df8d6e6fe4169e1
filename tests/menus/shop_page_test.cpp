/*
 * Checks the shop's video offer from the first tap to the paid coins, and then the ways into the
 * shop. A tap on the row asks the host for a video and leaves the page pending; the test then
 * posts the events that would end that video, and the page pays only if it was waiting for one.
 * The day's count, the coins and the first-tap flag live in the stored data, so tests set them
 * before they open the page. The entry tests check that the home gets the tab page, while the
 * puzzle frame and the difficulty screen get the popup with its close button.
 */
#include <gtest/gtest.h>

#include "core/app_keys.h"
#include "core/settings_keys.h"
#include "frame/frame_keys.h"
#include "frame/frame_screens.h"
#include "menus/layer_difficultys.h"
#include "menus/layer_shop.h"
#include "tests/menus/pages_fixture.h"
#include "tests/support/test_puzzle_layer.h"

namespace {

using Look = shop_rules::OfferLook;
using Ctrl = xjqz_game_data_ctrl;

class ShopPage : public PagesTest {
  protected:
    xjqz_layer_shop* openShop(int use = xjqz_layer_shop::kHomeUse) {
        return show(xjqz_layer_shop::create(use));
    }
    // Raises the day's count through the controller without showing a video, so no coins or host
    // calls come with it.
    void watchedToday(int n) {
        for (int i = 0; i < n; ++i) Ctrl::getInstance()->localfunc_gdcAddDailyWatchVideoCount();
    }
    void tapRow(xjqz_layer_shop* shop) { tap(centre(shop->getPanel())); }
    // Gives null while the window is closed, as rewardButton does, so a test must have the window
    // open before it taps the result.
    eng::Node* infoButton(xjqz_layer_shop* shop, int tag) {
        return shop->getInfoWindow() ? shop->getInfoWindow()->getChildByTag(tag) : nullptr;
    }
    eng::Node* rewardButton(xjqz_layer_shop* shop, int tag) {
        return shop->getRewardWindow() ? shop->getRewardWindow()->getChildByTag(tag) : nullptr;
    }
    // A player who starts the day with 200 coins and no video watched.
    void freshDay() {
        // The values are stored before the restart so that the controller starts with them; the
        // host's calls are cleared last, which drops those made during the restart.
        Ctrl::localfunc_gdcSetIntForKey(keys::kDailyVideoCount, 0);
        Ctrl::localfunc_gdcSetIntForKey(keys::kUserCoin, 200);
        env.restartApp();
        host.clearCalls();
    }
    // The first tap has been used up: later taps follow the normal path.
    static void firstTapDone() { Ctrl::localfunc_gdcSetIntForKey(keys::kFirstWatchVideo, 0); }
};

TEST_F(ShopPage, TheRowsLookFollowsTheDaysCountAndTheHost) {
    struct Case {
        int watched;
        bool ready;
        Look look;
        bool badge;
        const char* badgeText;
    };
    // The day allows six videos and the badge shows what is left: 5 watched gives "1", 6 gives no
    // badge, and 9 shows that a count past the limit is still exhausted.
    const Case cases[] = {
        {0, true, Look::Ready, true, "6"},      {0, false, Look::Waiting, true, "6"},
        {5, true, Look::Ready, true, "1"},      {6, true, Look::Exhausted, false, ""},
        {9, false, Look::Exhausted, false, ""},
    };
    for (const Case& c : cases) {
        // Without the reset the counts would add up over the cases: the 5 of the third and the 6
        // of the fourth would give 11.
        freshDay();
        watchedToday(c.watched);
        host.setVideoReady(c.ready);
        xjqz_layer_shop* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getLook(), c.look) << c.watched << c.ready;
        // A waiting row has its badge and ribbon but hides them; an exhausted row is built without
        // them.
        EXPECT_EQ(shop->getBadge() != nullptr, c.badge) << c.watched;
        EXPECT_EQ(shop->getRibbon() != nullptr, c.badge) << c.watched;
        if (c.badge) {
            EXPECT_EQ(shop->getBadgeLabel()->getString(), c.badgeText);
            EXPECT_EQ(shop->getBadge()->isVisible(), c.ready);
            EXPECT_EQ(shop->getRibbon()->isVisible(), c.ready);
        }
        // Waiting and exhausted share one button picture, so only getLook() tells them apart.
        EXPECT_EQ(shop->getVideoButton()->getSourceName(),
                  c.look == Look::Ready ? "hmqz_hoop21.png" : "hmqz_hoop20.png");
        EXPECT_EQ(shop->getCloseButton(), nullptr);  // the home tab has no close button
    }
}

TEST_F(ShopPage, AWaitingRowTurnsReadyWithinASecondAndBackWhenTheVideoGoes) {
    host.setVideoReady(false);
    xjqz_layer_shop* shop = openShop();
    EXPECT_EQ(shop->getLook(), Look::Waiting);
    host.setVideoReady(true);
    // Just over a second, enough for one round of the page's poll to notice the host's change.
    run(1.05f);
    EXPECT_EQ(shop->getLook(), Look::Ready);
    EXPECT_TRUE(shop->getBadge()->isVisible());
    host.setVideoReady(false);
    run(1.05f);
    EXPECT_EQ(shop->getLook(), Look::Waiting);
}

TEST_F(ShopPage, TheFirstTapExplainsTheOfferAndItsWatchButtonStartsTheVideo) {
    host.setVideoReady(true);
    watchedToday(6);  // the first tap explains whatever the count
    xjqz_layer_shop* shop = openShop();
    tapRow(shop);
    ASSERT_NE(shop->getInfoWindow(), nullptr);
    // The fallback is 1, so 0 shows that the first tap was stored as used.
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1), 0);
    EXPECT_TRUE(host.callsOf("showVideo").empty());
    run(0.5f);
    tap(centre(infoButton(shop, 291)));
    EXPECT_EQ(host.callsOf("showVideo").size(), 1u);
    // The watch button takes the same path as a later tap on the row: the page is pending and the
    // explanation is gone.
    EXPECT_EQ(shop->getPending(), shop_rules::kPendingVideo);
    EXPECT_EQ(shop->getInfoWindow(), nullptr);
}

TEST_F(ShopPage, ItsOwnVideoPaysFiftyOnEitherButtonOnce) {
    // Both buttons of the reward window pay the same fifty; freshDay() puts the coins back to 200,
    // so each pass must end at 250.
    for (int button : {271, 273}) {
        freshDay();
        host.setVideoReady(true);
        firstTapDone();
        xjqz_layer_shop* shop = openShop();
        tapRow(shop);
        ASSERT_EQ(host.callsOf("showVideo").size(), 1u);
        tapRow(shop);  // pending: a second tap does nothing
        EXPECT_EQ(host.callsOf("showVideo").size(), 1u);
        // This event reports a video watched to its end; it pays because the page is pending,
        // counts the video and clears the pending state.
        post("vo1");
        ASSERT_NE(shop->getRewardWindow(), nullptr);
        // The window hangs in a holder node beside the shop, so its grandparent is the shop's
        // parent.
        EXPECT_EQ(shop->getRewardWindow()->getParent()->getParent(),
                  shop->getParent());  // on the parent, above
        EXPECT_EQ(videosToday(), 1);
        EXPECT_EQ(shop->getBadgeLabel()->getString(), "5");
        EXPECT_EQ(shop->getPending(), 0);
        run(0.5f);
        eng::Node* claim = rewardButton(shop, button);
        ASSERT_NE(claim, nullptr);
        tap(centre(claim));
        // The second tap on the same button must not pay again; the exact argument list below also
        // allows only one reported reward.
        tap(centre(claim));
        EXPECT_EQ(coins(), 250) << button;
        EXPECT_EQ(argsOf("onTalkingDataReward"), (std::vector<std::string>{"50", "show_video"})) << button;
        // Gives a delayed second payment time to show up.
        run(1.0f);
        EXPECT_EQ(coins(), 250);
    }
}

TEST_F(ShopPage, AVideoAnotherScreenAskedForPaysNothingHere) {
    host.setVideoReady(true);
    xjqz_layer_shop* shop = openShop();
    // The row was not tapped, so the page is not pending and the event that pays in the other
    // tests is ignored.
    post("vo1");
    EXPECT_EQ(shop->getRewardWindow(), nullptr);
    EXPECT_EQ(videosToday(), 0);
    EXPECT_EQ(coins(), 200);
}

TEST_F(ShopPage, OnlyTheVideosCloseEndsTheWaitAndACutShortVideoPaysNothing) {
    host.setVideoReady(true);
    firstTapDone();
    xjqz_layer_shop* shop = openShop();
    tapRow(shop);
    // Neither of these events ends the wait. The close event does, and since no finished video
    // came before it, nothing is counted or paid.
    post("si3");
    post("gg08");
    EXPECT_EQ(shop->getPending(), shop_rules::kPendingVideo);
    post("vc27");
    EXPECT_EQ(shop->getPending(), 0);
    EXPECT_EQ(shop->getRewardWindow(), nullptr);
    EXPECT_EQ(videosToday(), 0);
    tapRow(shop);  // the row takes taps again
    EXPECT_EQ(host.callsOf("showVideo").size(), 2u);
}

TEST_F(ShopPage, AVideoWhoseEndNeverComesFreesTheRowAfterAMinute) {
    host.setVideoReady(true);
    firstTapDone();
    xjqz_layer_shop* shop = openShop();
    tapRow(shop);
    // Still inside the minute, so the tap is swallowed; the next 1.5 s carry the wait past 60 s.
    run(59.0f);
    tapRow(shop);
    EXPECT_EQ(host.callsOf("showVideo").size(), 1u);
    run(1.5f);
    // A timed-out wait is not the same as none: the row takes taps again, yet a late end of the
    // video is still accepted, as the next test shows.
    EXPECT_EQ(shop->getPending(), shop_rules::kPendingTimedOut);
    tapRow(shop);
    EXPECT_EQ(host.callsOf("showVideo").size(), 2u);
    EXPECT_EQ(shop->getPending(), shop_rules::kPendingVideo);
    post("vo1");
    EXPECT_NE(shop->getRewardWindow(), nullptr);
    EXPECT_EQ(videosToday(), 1);
}

TEST_F(ShopPage, TheEndOfAVideoPastItsTimeOutStillPaysOnce) {
    host.setVideoReady(true);
    firstTapDone();
    xjqz_layer_shop* shop = openShop();
    tapRow(shop);
    // No new tap follows the time-out here, so the payment comes from the timed-out request
    // itself. It clears that state, and the second event finds nothing to pay.
    run(61.0f);
    post("vo1");
    EXPECT_NE(shop->getRewardWindow(), nullptr);
    EXPECT_EQ(videosToday(), 1);
    post("vo1");
    EXPECT_EQ(videosToday(), 1);
}

TEST_F(ShopPage, TheSixthVideoExhaustsTheRowAndLaterTapsOnlyClick) {
    host.setVideoReady(true);
    firstTapDone();
    // Five of six are used, so the badge starts at "1" and this one video reaches the limit.
    watchedToday(5);
    xjqz_layer_shop* shop = openShop();
    EXPECT_EQ(shop->getBadgeLabel()->getString(), "1");
    tapRow(shop);
    post("vo1");
    EXPECT_EQ(videosToday(), 6);
    EXPECT_EQ(shop->getLook(), Look::Exhausted);
    // A page that runs out while open hides its badge but keeps the node, whereas one opened with
    // six watched has none.
    EXPECT_FALSE(shop->getBadge()->isVisible());
    run(1.5f);  // the poll does not bring the ready look back
    EXPECT_EQ(shop->getLook(), Look::Exhausted);
    tapRow(shop);
    EXPECT_EQ(host.callsOf("showVideo").size(), 1u);
}

TEST_F(ShopPage, NoReadyVideoSaysSoAndNoNetworkOnlyClicks) {
    host.setVideoReady(false);
    firstTapDone();
    xjqz_layer_shop* shop = openShop();
    tapRow(shop);
    ASSERT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(eng::messageBox().shown()[0].title, "Video will be available soon");
    // A tap without a ready video also sets this stored flag, besides showing the message.
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kAdsNo, false));
    // Now a video is ready but the network is gone: the tap stops before the host is asked, and
    // the message count stays at 1.
    xjqz_z_x_event_helper::getInstance()->networkAvailable = false;
    host.setVideoReady(true);
    tapRow(shop);
    EXPECT_TRUE(host.callsOf("showVideo").empty());
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(shop->getPending(), 0);
}

TEST_F(ShopPage, ThePopupsCloseButtonRemovesIt) {
    auto* parent = show(eng::Node::create());
    auto* shop = xjqz_layer_shop::create(xjqz_layer_shop::kPopupUse);
    parent->addChild(shop, 200, 2000);
    ASSERT_NE(shop->getCloseButton(), nullptr);
    tap(centre(shop->getCloseButton()));
    // The removal is read from the parent by tag, because the shop pointer may no longer be valid
    // after the tap.
    EXPECT_EQ(parent->getChildByTag(2000), nullptr);
}

// Every way to the shop opens the real page.
class ShopEntries : public ShopPage {};

TEST_F(ShopEntries, TheHomesTabItsCoinWidgetAndTheUnlockFallbackOpenTheTabPage) {
    const std::function<void(xjqz_layer_home*)> ways[] = {
        [this](xjqz_layer_home* h) { tap(centre(h->getChildByTag(2))); },
        [this](xjqz_layer_home* h) { tap(centre(h->getCoinWidget())); },
        [](xjqz_layer_home* h) { h->localfunc_createShopLayer(); },
    };
    int way = 0;
    for (const auto& open : ways) {
        // Each pass starts a new home, so the shop found below was opened by that pass and not
        // left from the one before.
        xjqz_layer_home* h = startHome();
        ASSERT_NE(h, nullptr);
        open(h);
        auto* shop = dynamic_cast<xjqz_layer_shop*>(h->getChildByTag(101));
        ASSERT_NE(shop, nullptr) << way;
        EXPECT_EQ(shop->getUse(), xjqz_layer_shop::kHomeUse);
        EXPECT_EQ(shop->getLocalZOrder(), 2);
        // The highlight's tag is ten times the tab's: 20 for the shop's tab 2.
        EXPECT_EQ(h->getTabHighlight()->getTag(), 20);
        ++way;
    }
}

TEST_F(ShopEntries, ThePuzzleFramesCoinWidgetAndAShortHintOpenThePopup) {
    for (int way = 0; way < 2; ++way) {
        auto* scene = testsupport::TestPuzzleLayer::scene(testsupport::Game(100), testsupport::Difficulty(1),
                                                          testsupport::Level(1));
        eng::Director::instance().runWithScene(scene);
        run(1.0f);
        auto* frame = dynamic_cast<testsupport::TestPuzzleLayer*>(scene->getChildren().at(0));
        ASSERT_NE(frame, nullptr);
        if (way == 0) {
            frame->localfunc_LayerRoot_createShopLayer();
        } else {
            // Takes away the whole balance, so the hint cannot be paid for and the frame opens the
            // shop instead.
            Ctrl::getInstance()->localfunc_gdcSubCoin(coins());
            frame->localfunc_LayerRoot_useHint();
        }
        auto* shop = dynamic_cast<xjqz_layer_shop*>(frame->getChildByTag(frame_tags::kShop));
        ASSERT_NE(shop, nullptr) << way;
        EXPECT_EQ(shop->getUse(), xjqz_layer_shop::kPopupUse);
        EXPECT_EQ(shop->getLocalZOrder(), frame_z::kShop);
        EXPECT_NE(shop->getCloseButton(), nullptr);
        frame->localfunc_LayerRoot_createShopLayer();  // never a second one
        // Counted by type over all children, since a lookup by tag would give one node even if
        // there were two.
        int shops = 0;
        for (eng::Node* c : frame->getChildren()) shops += dynamic_cast<xjqz_layer_shop*>(c) != nullptr;
        EXPECT_EQ(shops, 1);
    }
}

TEST_F(ShopEntries, TheDifficultyScreensShopIsThePopup) {
    eng::Scene* scene = xjqz_layer_difficultys::localfunc_scene(100, 0, false);
    eng::Director::instance().runWithScene(scene);
    run(1.0f);
    auto* screen = dynamic_cast<xjqz_layer_difficultys*>(scene->getChildren().at(0));
    ASSERT_NE(screen, nullptr);
    // The popup lands under tag 101, the one the home uses for its tab page, so the use and the z
    // order tell the two apart.
    screen->localfunc_LayerDifficultys_createShopLayer();
    auto* shop = dynamic_cast<xjqz_layer_shop*>(screen->getChildByTag(101));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getUse(), xjqz_layer_shop::kPopupUse);
    EXPECT_EQ(shop->getLocalZOrder(), 200);
}

}  // namespace
