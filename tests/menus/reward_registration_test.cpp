// The reward popups as the home opens them, on the built sample pack: the daily reward on arrival,
// the turntable's prize popup, and the cup gift behind the chest with the chest's new countdown.
#include "menus/reward_registration.h"

#include "menus/home_bar_rules.h"
#include "popups/daily_reward_confirm.h"
#include "popups/daily_reward_layer.h"
#include "popups/reward_home.h"
#include "popups/win_gift_h4.h"
#include "tests/menus/home_fixture.h"

namespace {

// Adds the real reward popups to the home's environment, so the home opens them itself and the
// tests only find them by tag, tap and read the stored data.
class RewardRegistration : public HomeTest {
  protected:
    // The base set-up comes first because the registration belongs in the environment it builds;
    // TearDown undoes the two in reverse order.
    void SetUp() override {
        HomeTest::SetUp();
        registerRewardPopups();
    }
    void TearDown() override {
        RewardHome::reset();
        HomeTest::TearDown();
    }
    xjqz_game_data_ctrl* gdc() { return xjqz_game_data_ctrl::getInstance(); }
};

TEST_F(RewardRegistration, ThePlayersDailyRewardOpensOnArrivalAndItsClaimChainsTheChallengeWindow) {
    gdc()->localfunc_gdcSetCurLevel(2);
    gdc()->localfunc_gdcSetDailyRewardNowCount(1);
    ASSERT_NE(start(), nullptr);
    // The two runs bracket the opening: nothing at 0.6 s after the start, the popup at 0.8 s.
    run(0.6f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kDailyRewardTag), nullptr);
    run(0.2f);
    auto* daily =
        dynamic_cast<xjqz_daily_reward_layer*>(home->getChildByTag(home_bar_rules::kDailyRewardTag));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->getLocalZOrder(), 99);
    // Both values are taken before the tap, so the later differences come from the claim and not
    // from the popup's opening.
    const std::size_t children = home->getChildren().size();
    const int coins = gdc()->localfunc_gdcGetCoin();
    run(0.5f);
    tap(centre(daily->getRootNode()->findDescendantByTag(224)));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 20);
    EXPECT_EQ(gdc()->getRewardCount(), 2);
    // The claim chained the daily challenge window (a dimmer at z 20) and the coin burst.
    EXPECT_GT(home->getChildren().size(), children);
    run(0.5f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kDailyRewardTag), nullptr);
    // A second start on the same day waits 1.0 s, longer than the 0.8 s that sufficed the first
    // time, so a missing popup means the claim was remembered.
    ASSERT_NE(start(), nullptr);
    run(1.0f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kDailyRewardTag), nullptr) << "once a day";
}

TEST_F(RewardRegistration, TheTurntableStopOpensThePrizePopupOnTheHome) {
    gdc()->localfunc_gdcSetCurLevel(2);
    // At a count of 8 the daily popup is the turntable; claiming its prize moves the count to 9.
    gdc()->localfunc_gdcSetDailyRewardNowCount(8);
    ASSERT_NE(start(), nullptr);
    run(0.8f);
    auto* daily =
        dynamic_cast<xjqz_daily_reward_layer*>(home->getChildByTag(home_bar_rules::kDailyRewardTag));
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->isTurntable());
    run(0.5f);
    tap(centre(daily->getRootNode()->findDescendantByTag(173)));
    // Long enough for the wheel to stop, after which the daily popup is gone and the prize popup
    // stands under its own tag.
    run(12.0f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kDailyRewardTag), nullptr);
    auto* prize =
        dynamic_cast<xjqz_daily_reward_confirm*>(home->getChildByTag(home_bar_rules::kTurntableTag));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getLocalZOrder(), 99);
    // Read after the spin, so the difference below is what the prize button alone pays.
    const int coins = gdc()->localfunc_gdcGetCoin();
    run(0.5f);
    tap(centre(prize->getRootNode()->findDescendantByTag(143)));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + prize->getPrizeCoins());
    EXPECT_EQ(gdc()->getRewardCount(), 9);
    EXPECT_FALSE(gdc()->localfunc_gdcCanGetDailyReward());
}

TEST_F(RewardRegistration, TheChestOpensTheCupGiftWhoseClaimRestartsTheCountdown) {
    ASSERT_NE(start(), nullptr);
    run(1.0f);
    // The countdown stays hidden while the chest can be opened and appears once the gift is
    // claimed.
    EXPECT_FALSE(home->getChestTimerLabel()->isVisible());
    eng::Node* chest = home->getChestNode()->getChildByTagPath("179");
    ASSERT_NE(chest, nullptr);
    tap(centre(chest));
    run(2.0f);
    auto* cups = dynamic_cast<xjqz_win_gift_h4*>(home->getChildByTag(home_bar_rules::kCupGiftTag));
    ASSERT_NE(cups, nullptr);
    run(4.0f);
    tap(centre(cups->getCups()[1]->getChildByTag(18)));
    // Tapping a cup settles the prize, but the coins arrive only with the claim button, so the
    // balance is read between the two.
    ASSERT_GT(cups->getPrize(), 0);
    run(1.5f);
    const int coins = gdc()->localfunc_gdcGetCoin();
    tap(centre(cups->getRootNode()->findDescendantByTag(131)));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + cups->getPrize());
    EXPECT_FALSE(gdc()->localfunc_gdcCanGetTreasure());
    EXPECT_TRUE(home->getChestTimerLabel()->isVisible());
    // No run() stands between the claim and this check, so the label still shows the full four
    // hours.
    EXPECT_EQ(home->getChestTimerLabel()->getString(), "04:00:00");
}

}  // namespace
