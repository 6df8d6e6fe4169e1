/*
 * Drives a complete home layer through the `HomeTest` fixture: `start` builds the home, `run` lets
 * time pass, `tap` sends touches, and `opened` records the screens and pages that were asked for.
 * Most tests run one second first, because the start-up blocker swallows earlier touches. Player
 * data, event bus and host calls are shared with the home, so flags and times are set before
 * `start` and the effects are read back from them. The last group takes away the screen of game
 * 100 and checks that each way into it is refused.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/app_keys.h"
#include "core/settings_keys.h"
#include "engine/platform/message_box.h"
#include "frame/ad_events.h"
#include "menus/home_bar_rules.h"
#include "menus/menu_keys.h"
#include "popups/win_gift_h4.h"
#include "tests/menus/home_fixture.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

TEST_F(HomeTest, FirstStartBuildsRowsCardsTabsAndNoBanner) {
    ASSERT_TRUE(start());
    EXPECT_EQ(home->getBanner(), nullptr);
    // The 13 games and the coming soon card fill seven rows of two. `card` counts from 0, so
    // `card(13)` is that last card.
    ASSERT_EQ(home->getListItems().size(), 8u);  // 7 rows and the footer
    EXPECT_EQ(card(13)->getName(), "coming_soon");
    for (int tab = 1; tab <= 4; ++tab) EXPECT_NE(home->getChildByTag(tab), nullptr) << tab;
    ASSERT_NE(home->getTabHighlight(), nullptr);
    // The highlight's tag is the tab number times ten: 10 for the first tab, 20 for the shop and
    // 40 for the settings.
    EXPECT_EQ(home->getTabHighlight()->getTag(), 10);
    EXPECT_EQ(card(0)->getChildByTag(xjqz_layer_home::kLockOverlayTag), nullptr);  // game 100 is free
    EXPECT_NE(card(1)->getChildByTag(xjqz_layer_home::kLockOverlayTag), nullptr);  // game 200 is locked
}

TEST_F(HomeTest, AfterTheFirstGameTheBannerOffersTheNextLevel) {
    Ctrl::localfunc_gdcSetBoolForKey(keys::kFirstGame, false);
    ASSERT_TRUE(start());
    ASSERT_NE(home->getBanner(), nullptr);
    // The banner is an ordinary list item placed before the rows, so it scrolls along with them.
    EXPECT_EQ(home->getListItems().front(), home->getBanner());
    run(1.0f);
    eng::Node* play = home->getBannerPageView()->getItem(0)->findDescendantByName("banner_play");
    ASSERT_NE(play, nullptr);
    tap(centre(play));
    // The first tap already starts the exit. A second tap on the banner and one on a card must not
    // queue another game, so exactly one screen opens.
    tap(centre(play));
    tap(centre(card(0)));
    run(1.0f);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "puzzle 100 0 1");  // nothing played: game 100, difficulty 0, level 1
}

TEST_F(HomeTest, TouchesDuringTheStartUpBlockerAreSwallowed) {
    ASSERT_TRUE(start());
    run(0.6f);
    tap(centre(card(0)));
    // This wait is longer than the exit animation, so a tap that had slipped through would have
    // opened its screen by now.
    run(1.5f);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(home->isExiting());
}

TEST_F(HomeTest, CardTapPlaysTheExitThenStartsOnce) {
    Ctrl::getInstance()->localfunc_gdcSetGamePlayed(100, true);
    ASSERT_TRUE(start());
    run(1.0f);
    const eng::Vec2 at = centre(card(0));
    tap(at);
    EXPECT_TRUE(home->isExiting());
    run(0.5f);
    // The position was taken before the exit, because the card itself slides away while the test
    // goes on tapping the same spot.
    tap(at);  // during the exit: ignored
    EXPECT_TRUE(opened.empty());
    run(0.5f);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "difficulty 100 0 in");
    run(1.0f);
    tap(at);  // after the exit too
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HomeTest, ANeverPlayedGameStartsItsFirstLevelAfterTheExit) {
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(card(0)));
    // The exit takes 0.9 s and the game opens only when it is over: nothing yet at 0.85 s, one
    // screen at 0.95 s.
    run(0.85f);
    EXPECT_TRUE(opened.empty());
    run(0.1f);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "puzzle 100 0 1");
}

TEST_F(HomeTest, ADragOverACardScrollsTheListAndIsNoTap) {
    ASSERT_TRUE(start());
    run(1.0f);
    const float top = home->getListContainer()->getPositionY();
    // A move of 60 is well over the tap limit of 15, so it goes to the list. The later move of 5
    // stays below the limit and still counts as a tap.
    tap(centre(card(2)), {0, 60});  // a drag scrolls the list
    EXPECT_FALSE(home->isExiting());
    EXPECT_GT(home->getListContainer()->getPositionY(), top);
    run(2.0f);  // bounces back
    tap(centre(card(0)), {0, 5});
    EXPECT_TRUE(home->isExiting());
}

// Looks only at the home's direct children and returns the first unlock popup, or null when none
// is open. The tests search again after each step, since a popup that has closed may no longer
// exist.
xjqz_win_unlock_game* unlockPopup(xjqz_layer_home* home) {
    for (eng::Node* c : home->getChildren())
        if (auto* p = dynamic_cast<xjqz_win_unlock_game*>(c)) return p;
    return nullptr;
}

TEST_F(HomeTest, ALockedCardOpensTheUnlockPopupAndABuyUnlocksTheCard) {
    auto* data = Ctrl::getInstance();
    // Exactly the price, so the purchase must go through and leave 0 coins. One coin less is the
    // refusal case in the next test.
    data->localfunc_gdcSetCoin(300);  // game 200 costs 300
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(card(1)));
    xjqz_win_unlock_game* popup = unlockPopup(home);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), home_bar_rules::kPopupZ);
    EXPECT_EQ(popup->getGameId(), 200);
    EXPECT_FALSE(home->isExiting());
    run(0.5f);
    eng::Node* buy = popup->getRootNode()->findDescendantByTag(286);
    ASSERT_NE(buy, nullptr);
    tap(centre(buy));
    tap(centre(buy));  // a second press charges nothing more
    EXPECT_EQ(data->localfunc_gdcGetCoin(), 0);
    EXPECT_TRUE(data->localfunc_gdcIsModeUnlock(200));
    EXPECT_EQ(card(1)->getChildByTag(xjqz_layer_home::kLockOverlayTag), nullptr);
    ASSERT_EQ(host.callsOf("onTalkingDataPurchase").size(), 1u);
    // The host is told the price, the amount and an item name ending in the game id, once in spite
    // of the two presses.
    EXPECT_EQ(host.callsOf("onTalkingDataPurchase")[0].args,
              (std::vector<std::string>{"300", "1", "unlock_mode_200"}));
    // The card loses its lock at once, but the popup still needs time to close.
    run(0.6f);
    EXPECT_EQ(unlockPopup(home), nullptr);
}

TEST_F(HomeTest, TooFewCoinsOpenTheShopTabAndChargeNothing) {
    auto* data = Ctrl::getInstance();
    // One coin short of the price. The press must leave both the coins and the lock alone and take
    // the player to the shop tab.
    data->localfunc_gdcSetCoin(299);
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(card(1)));
    xjqz_win_unlock_game* popup = unlockPopup(home);
    ASSERT_NE(popup, nullptr);
    run(0.5f);
    tap(centre(popup->getRootNode()->findDescendantByTag(286)));
    EXPECT_EQ(data->localfunc_gdcGetCoin(), 299);
    EXPECT_FALSE(data->localfunc_gdcIsModeUnlock(200));
    EXPECT_EQ(countOpened("shop 0"), 1);
    EXPECT_NE(home->getChildByTag(home_bar_rules::kShopPageTag), nullptr);
    EXPECT_EQ(home->getTabHighlight()->getTag(), 20);
}

TEST_F(HomeTest, TheTabsTakeNoTapWhileTheUnlockPopupOrTheCupGiftIsOpen) {
    // Puts a real gift popup in place of the fixture's page, because the test depends on a popup
    // that takes the touches. Returning null on a failed `init` lets the assertion below report
    // it.
    HomePages::current().cupGift = [this] {
        opened.push_back("cup gift");
        auto* gift = new xjqz_win_gift_h4();
        gift->autorelease();
        return gift->init() ? gift : nullptr;
    };
    Ctrl::getInstance()->localfunc_gdcSetTreasureTime(0);
    ASSERT_TRUE(start());
    run(1.0f);
    // Remembered before any popup opens, so that both checks below compare with the same
    // highlight.
    const int modesHighlight = home->getTabHighlight() ? home->getTabHighlight()->getTag() : 0;
    tap(centre(card(1)));
    ASSERT_NE(unlockPopup(home), nullptr);
    run(0.5f);
    for (int tab : {2, 3, 4}) tap(centre(home->getChildByTag(tab)));
    EXPECT_EQ(countOpened("shop 0"), 0);
    EXPECT_EQ(home->getTabHighlight() ? home->getTabHighlight()->getTag() : 0, modesHighlight);
    // The unlock popup has to go first, since it would take the tap meant for the chest.
    unlockPopup(home)->removeFromParent();

    tap(centre(home->getChestNode()->getChildByTagPath("179")));
    run(0.5f);
    ASSERT_NE(home->getChildByTag(home_bar_rules::kCupGiftTag), nullptr);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kCupGiftTag)->getLocalZOrder(), home_bar_rules::kPopupZ);
    for (int tab : {2, 3, 4}) tap(centre(home->getChildByTag(tab)));
    EXPECT_EQ(countOpened("shop 0"), 0);
    EXPECT_EQ(home->getTabHighlight() ? home->getTabHighlight()->getTag() : 0, modesHighlight);
}

TEST_F(HomeTest, SelectingATabTwiceKeepsOnePage) {
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(home->getChildByTag(2)));
    tap(centre(home->getChildByTag(2)));
    // The second press finds its tab already selected and must not build the page again.
    EXPECT_EQ(countOpened("shop 0"), 1);
    // Even with nothing to open, the switch is complete: the shop page is removed and the
    // highlight moves on to the fourth tab.
    tap(centre(home->getChildByTag(4)));  // settings page not built: nothing opens
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kShopPageTag), nullptr);
    EXPECT_EQ(home->getTabHighlight()->getTag(), 40);
    tap(centre(home->getChildByTag(1)));
    EXPECT_EQ(home->getTabHighlight()->getTag(), 10);
}

TEST_F(HomeTest, QuickTabPressesLeaveTheHighlightOnTheLastTab) {
    ASSERT_TRUE(start());
    run(1.0f);
    // Presses faster than the highlight's own move to its tab.
    for (const float gap : {0.0f, 0.02f, 0.05f}) {
        // The round ends on tab 2, so the highlight must come to rest there. Moves still under way
        // from earlier presses must neither add up nor finish later and drag it elsewhere.
        for (int tab : {2, 4, 3, 1, 2}) {
            tap(centre(home->getChildByTag(tab)));
            run(gap);
        }
        run(1.0f);
        const eng::Vec2 at = home->getTabHighlight()->getPosition();
        const eng::Vec2 tab = home->getChildByTag(2)->getPosition();
        EXPECT_NEAR(at.x, tab.x, 0.5f) << gap;
        EXPECT_NEAR(at.y, tab.y, 0.5f) << gap;
    }
}

TEST_F(HomeTest, ChestCountsDownUntilReady) {
    auto* data = Ctrl::getInstance();
    // Claimed at this very moment, so the full wait of four hours is left and the label reads
    // 04:00:00. The time comes from the test's own clock, which keeps that text exact.
    data->localfunc_gdcSetTreasureTime(static_cast<int>(env.clock().nowSeconds()));  // just claimed
    ASSERT_TRUE(start());
    ASSERT_NE(home->getChestNode(), nullptr);
    EXPECT_TRUE(home->getChestTimerLabel()->isVisible());
    EXPECT_EQ(home->getChestTimerLabel()->getString(), "04:00:00");
    // The idle animation belongs to a chest that can be opened, so a waiting one must not run it.
    EXPECT_EQ(home->getChestNode()->getActionByTag(home_bar_rules::kChestActionTag), nullptr);
    run(1.0f);
    tap(centre(home->getChestNode()->getChildByTagPath("179")));
    run(1.0f);
    EXPECT_EQ(countOpened("cup gift"), 0);
    EXPECT_EQ(host.callsOf("showInterstritial").size(), 0u);
}

TEST_F(HomeTest, AReadyChestIdlesAndOpensTheCupGiftOnce) {
    // A claim time of 0 lies further back than the four hours, so the chest is ready and shows no
    // timer.
    Ctrl::getInstance()->localfunc_gdcSetTreasureTime(0);
    ASSERT_TRUE(start());
    EXPECT_FALSE(home->getChestTimerLabel()->isVisible());
    EXPECT_NE(home->getChestNode()->getActionByTag(home_bar_rules::kChestActionTag), nullptr);
    run(1.0f);
    eng::Node* chest = home->getChestNode()->getChildByTagPath("179");
    tap(centre(chest));
    tap(centre(chest));  // untouchable for 0.5 s
    run(0.2f);
    EXPECT_EQ(countOpened("cup gift"), 0);  // frames 40 to 55 take about 0.27 s
    run(0.2f);
    EXPECT_EQ(countOpened("cup gift"), 1);
    EXPECT_NE(home->getChildByTag(home_bar_rules::kCupGiftTag), nullptr);
    // Long enough for the chest to take touches again. The next tap therefore tests the check for
    // an open gift and not the short lock after a press.
    run(1.0f);
    tap(centre(chest));
    run(0.5f);
    EXPECT_EQ(countOpened("cup gift"), 1);  // the gift popup is still open
}

TEST_F(HomeTest, SocialLoginBlockerGoesWithTheResult) {
    for (const char* result : {"fbdf14", "fbdok15", "fbtf13"}) {
        SCOPED_TRACE(result);
        ASSERT_TRUE(start());
        home->localfunc_showFacebookWin();
        // The default is the opposite of the expected value here and further down. A missing key
        // would return that default and fail, so the flag must really have been written.
        EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kNoAdsFacebook, false));
        ASSERT_NE(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
        run(0.5f);
        EXPECT_EQ(host.callsOf("loginFacebook").size(), 1u);
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(result, "", 0);
        run(0.1f);
        EXPECT_EQ(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
        EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kNoAdsFacebook, true));
        EXPECT_EQ(host.callsOf("removeLoading").size(), 1u);
        // The host keeps its calls from one round to the next, so without this the counts of 1
        // would fail on the second result.
        host.clearCalls();
    }
}

TEST_F(HomeTest, SocialLoginBlockerTimesOut) {
    ASSERT_TRUE(start());
    home->localfunc_showFacebookWin();
    // No result event arrives in this test. The blocker must still stand at 29 s and be gone by
    // 30.5 s, and the flag that holds back adverts has to be cleared with it, or it would stay set
    // after a login that never answered.
    run(29.0f);
    EXPECT_NE(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
    run(1.5f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kNoAdsFacebook, true));
}

TEST_F(HomeTest, AdEventsWaitWhileAPageOrPopupIsOpen) {
    ASSERT_TRUE(start());
    run(1.0f);
    host.clearCalls();
    auto* bus = xjqz_z_x_event_helper::getInstance();
    // Shows first that the event does raise an advert on a bare home. Otherwise the empty results
    // in the loop would prove nothing.
    bus->localfunc_dispatchKJEvent("si3", "", 0);
    run(0.1f);
    EXPECT_EQ(host.callsOf("showInterstritial").size(), 1u);
    for (int tag : {100, 102, 103, 104}) {
        SCOPED_TRACE(tag);
        host.clearCalls();
        // An empty node with the right tag is enough, because the rule looks at the children's
        // tags and not at their types.
        home->addChild(eng::Node::create(), 2, tag);
        bus->localfunc_dispatchKJEvent("si3", "", 0);
        bus->localfunc_dispatchKJEvent("sri4", "", 0);
        // The "sri4" event waits behind a curtain for about a second before its advert, so a
        // shorter run would miss one that comes late.
        run(1.5f);
        EXPECT_TRUE(host.callsOf("showInterstritial").empty());
        home->removeChildByTag(tag);
    }
}

TEST_F(HomeTest, AdsCurtainRaisesTheInterstitialAndGoes) {
    ASSERT_TRUE(start());
    run(1.0f);
    host.clearCalls();
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("sri4", "", 0);
    run(0.1f);
    // Searches anew at each call, since the curtain removes itself. The cast on the null gives
    // both returns the type `eng::Node*`, which a lambda without a declared return type requires.
    const auto curtain = [this] {
        for (eng::Node* c : home->getChildren())
            if (c->getLocalZOrder() == AdEvents::kCurtainZ) return c;
        return static_cast<eng::Node*>(nullptr);
    };
    EXPECT_NE(curtain(), nullptr);
    // At 0.1 s the curtain is up but the advert has not been raised. At 1.2 s the curtain is gone
    // and the advert has come once.
    EXPECT_TRUE(host.callsOf("showInterstritial").empty());
    run(1.1f);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(host.callsOf("showInterstritial").size(), 1u);
}

TEST_F(HomeTest, AdSpacingAtStart) {
    auto* data = Ctrl::getInstance();
    // With no time stored, the first home only writes the current one. The spacing is counted from
    // there, so the start itself shows no advert.
    data->setLastInterstitialTime(0);
    ASSERT_TRUE(start());
    EXPECT_NE(data->getLastInterstitialTime(), 0);
    run(0.1f);
    EXPECT_TRUE(host.callsOf("showInterstritial").empty());
}

TEST_F(HomeTest, NoNetworkWindowOnTheSecondOfflineLaunch) {
    xjqz_z_x_event_helper::getInstance()->networkAvailable = false;
    const auto windows = [this] {
        int n = 0;
        for (eng::Node* c : home->getChildren()) n += c->getName() == "home_window";
        return n;
    };
    // A true flag marks the launch as not yet counted, and the first home that counts it clears
    // the flag. Setting it again stands for the next launch, so the stored count goes 0, 1, 1, 0
    // and the window comes with the last step.
    Ctrl::localfunc_gdcSetBoolForKey(keys::kUnnetwork, true);
    ASSERT_TRUE(start());
    run(1.2f);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kUnNetworkNums, 0), 1);
    EXPECT_EQ(windows(), 0);
    ASSERT_TRUE(start());  // same launch: not counted again
    run(1.2f);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kUnNetworkNums, 0), 1);
    Ctrl::localfunc_gdcSetBoolForKey(keys::kUnnetwork, true);  // next launch
    ASSERT_TRUE(start());
    run(1.2f);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kUnNetworkNums, 0), 0);
    EXPECT_EQ(windows(), 1);
}

TEST_F(HomeTest, DailyChallengeWindowFliesToItsButton) {
    ASSERT_TRUE(start());
    run(1.0f);
    home->localfunc_layerHomeShowWinChallenge();
    eng::Node* window = home->getChildByName("home_window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), xjqz_layer_home::kWindowZ);
    // Lets the window finish opening before its close button, tag 141, is pressed.
    run(0.5f);
    eng::Node* close = window->findDescendantByTag(141);
    ASSERT_NE(close, nullptr);
    tap(centre(close));
    run(0.5f);
    EXPECT_EQ(home->getChildByName("home_window"), nullptr);
}

TEST_F(HomeTest, DailyChallengeOpenRowStartsTheChallenge) {
    auto* data = Ctrl::getInstance();
    // Copied before the home starts. The draw differs from run to run, so the test looks for a row
    // it can use and does not assume one.
    const auto entries = data->getChallengeEntries();
    ASSERT_TRUE(start());
    run(1.0f);
    home->localfunc_layerHomeShowWinChallenge();
    run(0.5f);
    eng::Node* window = home->getChildByName("home_window");
    for (std::size_t i = 0; i < entries.size() && i < 3; ++i) {
        // State 1 is finished and its button takes no touch, and the expected text below is
        // written for game 100.
        if (entries[i].state == 1 || entries[i].gameId != 100) continue;
        // The row buttons are tagged 158, 159 and 160 from top to bottom, so row 1 is pressed
        // through tag 159.
        tap(centre(window->findDescendantByTag(158 + static_cast<int>(i))));
        run(0.1f);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "puzzle 100 200 " + std::to_string(entries[i].level));
        return;
    }
    GTEST_SKIP() << "no open challenge of game 100 drawn";
}

}  // namespace

namespace {

// A press of a widget with a click handler of its own, or a tap through the dispatcher.
template <class W>
void pressWidget(W* widget, const std::function<void(eng::Node*)>& tap) {
    // Decided at compile time for each widget type. The branch not taken is dropped, so a type
    // without `click` still compiles and goes through the dispatcher.
    if constexpr (requires { widget->click(); })
        widget->click();
    else
        tap(widget);
}

TEST_F(HomeTest, CoinWidgetTapSelectsTheShopTab) {
    ASSERT_TRUE(start());
    run(1.0f);
    ASSERT_NE(home->getCoinWidget(), nullptr);
    pressWidget(home->getCoinWidget(), [this](eng::Node* n) { tap(centre(n)); });
    EXPECT_EQ(countOpened("shop 0"), 1);
    EXPECT_EQ(home->getTabHighlight()->getTag(), 20);
}

TEST_F(HomeTest, FeedbackBadgeSitsOnceOnTheStatisticsTab) {
    ASSERT_TRUE(start());
    run(1.0f);
    auto* bus = xjqz_z_x_event_helper::getInstance();
    bus->localfunc_dispatchKJEvent("XJ_Feedback", "", 0);
    // Sent twice on purpose: the second event must find the existing badge and not add another.
    bus->localfunc_dispatchKJEvent("XJ_Feedback", "", 0);
    run(0.1f);
    eng::Node* icon = home->getChildByTag(3)->getChildByTag(1);
    int badges = 0;
    // Both the icon and the badge on it have tag 1, one level apart, so the count is taken among
    // the icon's own children.
    for (eng::Node* c : icon->getChildren()) badges += c->getTag() == 1;
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(icon->getChildByTag(1)->getPosition(), eng::Vec2(91, 70));
    // Opening the tab counts as having seen the message and takes the badge away.
    home->localfunc_layerHomeButtonClicked(home->getChildByTag(3));
    EXPECT_EQ(icon->getChildByTag(1), nullptr);
}

TEST_F(HomeTest, ScrollToGameMovesTheListToTheCardsRow) {
    ASSERT_TRUE(start(1300, true));
    // Worked out from the home's own geometry, so the test follows the device class. For the
    // 13-game class 1 list the way is 3243 - 80.5 = 3162.5, about 1.76 s.
    const home_rules::ScrollPlan plan = home_rules::scrollTarget(home->getListGeometry(), 13);
    run(0.5f);
    // The list holds at its top while the rows come in. Only then does it start to move, which is
    // why the next run adds 0.3 s before the travel time and 0.2 s to spare.
    EXPECT_FLOAT_EQ(home->getListContainer()->getPositionY(), plan.start);
    run(0.3f + plan.seconds + 0.2f);
    EXPECT_NEAR(home->getListContainer()->getPositionY(), plan.target, 0.5);
}

TEST_F(HomeTest, BackFromAChallengeOpensTheChallengeWindow) {
    Ctrl::localfunc_gdcSetBoolForKey(keys::kIsFromChallenge, true);
    ASSERT_TRUE(start());
    // The flag is used up when the home is built, so the next home does not open the window again.
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kIsFromChallenge, true));
    run(0.6f);
    EXPECT_EQ(home->getChildByName("home_window"), nullptr);
    run(0.2f);
    EXPECT_NE(home->getChildByName("home_window"), nullptr);
}

TEST_F(HomeTest, DailyRewardOnArrivalChainsTheChallengeOnce) {
    std::vector<bool> chained;
    HomePages::current().dailyReward = [&](std::function<void()> onRemove) {
        // Notes only whether a callback was passed. An empty `std::function` converts to false,
        // which means that no challenge window follows the reward.
        chained.push_back(static_cast<bool>(onRemove));
        return eng::Node::create();
    };
    Ctrl::getInstance()->localfunc_gdcSetCurLevel(2);  // the daily reward starts at level 2
    ASSERT_TRUE(Ctrl::getInstance()->localfunc_gdcCanGetDailyReward());
    ASSERT_TRUE(start());
    run(0.6f);
    EXPECT_TRUE(chained.empty());
    run(0.2f);
    ASSERT_EQ(chained, std::vector<bool>{true});
    EXPECT_NE(home->getChildByTag(home_bar_rules::kDailyRewardTag), nullptr);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kDailyRewardTag)->getLocalZOrder(), 99);
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallenge, true));
    // The reward was shown but not claimed, so the second home offers it again. The challenge flag
    // is cleared by then, and the page gets no callback.
    ASSERT_TRUE(start());
    run(0.8f);
    EXPECT_EQ(chained, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST_F(HomeTest, BannerDotsFollowThePageOnShow) {
    Ctrl::localfunc_gdcSetBoolForKey(keys::kFirstGame, false);
    ASSERT_TRUE(start());
    run(1.0f);
    eng::Node* banner = home->getBanner();
    // Opacity runs to 255, so the dot of the current page is at 60 percent (153) and the other at
    // 20 percent (51).
    EXPECT_EQ(banner->getChildByTag(100)->getOpacity(), 153);
    EXPECT_EQ(banner->getChildByTag(101)->getOpacity(), 51);
    home->getBannerPageView()->scrollToPage(1);
    run(0.5f);
    EXPECT_EQ(home->getBannerPageView()->getCurrentPageIndex(), 1u);
    EXPECT_EQ(banner->getChildByTag(100)->getOpacity(), 51);
    EXPECT_EQ(banner->getChildByTag(101)->getOpacity(), 153);
    eng::Node* more = home->getBannerPageView()->getItem(1)->findDescendantByName("banner_more");
    ASSERT_NE(more, nullptr);
    tap(centre(more));
    EXPECT_EQ(host.callsOf("gotoMore").size(), 1u);
}

}  // namespace

namespace {

TEST_F(HomeTest, RowsSlideInAndTheVisibleOnesSlideOut) {
    ASSERT_TRUE(start());
    const auto& items = home->getListItems();
    // A row stays hidden until its own delay has passed. Then it enters from the left, with a
    // negative x that ends at 0.
    EXPECT_FALSE(items[0]->isVisible());
    run(0.05f);
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_LT(items[0]->getPositionX(), 0);
    run(1.0f);
    for (eng::Node* item : items) EXPECT_FLOAT_EQ(item->getPositionX(), 0);
    const float topBarY = home->getTopBar()->getPositionY();
    EXPECT_FLOAT_EQ(topBarY, 1920 - 130);
    // Returns how long the exit takes. Waiting exactly that long must be enough for the rows to be
    // gone to the left, the top bar above its place and the tabs below the screen.
    EXPECT_FLOAT_EQ(home->localfunc_layerHomeActionOut(), 0.9f);
    run(0.9f);
    EXPECT_LT(items[0]->getPositionX(), -1000);  // the first visible row left
    EXPECT_GT(home->getTopBar()->getPositionY(), topBarY);
    EXPECT_LT(home->getChildByTag(1)->getPositionY(), 0);
}

}  // namespace

namespace {

// Game 100 has no screen in these cases: every way into it is refused before any exit animation,
// the home stays live, nothing is marked played and one message tells the player.
class HomeWithoutScreens : public HomeTest {
  protected:
    // The base set-up runs first, so taking away the builder has the last word. The message box is
    // emptied because `expectRefused` counts exactly one message.
    void SetUp() override {
        HomeTest::SetUp();
        SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, nullptr);
        eng::messageBox().reset();
    }
    // Call it after waiting longer than an exit would take; a game that starts late would
    // otherwise go unnoticed.
    void expectRefused() {
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(home->isExiting());
        // The home's parent is its scene, so this shows that no other scene has replaced it.
        EXPECT_EQ(eng::Director::instance().getRunningScene(), home->getParent());
        EXPECT_FALSE(Ctrl::getInstance()->localfunc_gdcIsGamePlayed(100));
        EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    }
};

TEST_F(HomeWithoutScreens, AFirstStartCardIsRefused) {
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(card(0)));
    run(1.5f);
    expectRefused();
}

TEST_F(HomeWithoutScreens, TheBannerIsRefused) {
    Ctrl::localfunc_gdcSetBoolForKey(keys::kFirstGame, false);
    ASSERT_TRUE(start());
    run(1.0f);
    eng::Node* play = home->getBannerPageView()->getItem(0)->findDescendantByName("banner_play");
    ASSERT_NE(play, nullptr);
    tap(centre(play));
    run(1.0f);
    expectRefused();
}

TEST_F(HomeWithoutScreens, AChallengeRowIsRefusedAndTheWindowStillCloses) {
    const auto entries = Ctrl::getInstance()->getChallengeEntries();
    ASSERT_TRUE(start());
    run(1.0f);
    home->localfunc_layerHomeShowWinChallenge();
    run(0.5f);
    eng::Node* window = home->getChildByName("home_window");
    ASSERT_NE(window, nullptr);
    // Stays -1 when none of the first three rows is an open challenge of game 100. The test then
    // skips, as the draw gives it nothing to press.
    int row = -1;
    for (std::size_t i = 0; i < entries.size() && i < 3; ++i)
        if (entries[i].state != 1 && entries[i].gameId == 100) row = static_cast<int>(i);
    if (row < 0) GTEST_SKIP() << "no open challenge of game 100 drawn";
    tap(centre(window->findDescendantByTag(158 + row)));
    run(0.5f);
    expectRefused();
    tap(centre(window->findDescendantByTag(141)));  // the close button is not locked by the refusal
    run(0.5f);
    EXPECT_EQ(home->getChildByName("home_window"), nullptr);
}

}  // namespace
