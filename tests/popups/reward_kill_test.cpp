// A kill at any moment of a grant: every state the settings file passes through is a state the
// next start can find. Each holds the grant with the mark that it was granted (the day's claim, the
// chest's opening time) or neither, and taking the reward from there pays exactly once in all. A
// cloud restore leaves the device's values or the backup's, never a mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "popups/daily_reward_confirm.h"
#include "popups/daily_reward_layer.h"
#include "popups/win_gift_h4.h"
#include "tests/support/frame_env.h"
#include "tests/support/store_states.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
constexpr int kDayCoins[] = {20, 30, 40, 50, 60, 80, 100};

class RewardKill : public ::testing::Test {
  public:
    Ctrl* gdc() { return Ctrl::getInstance(); }
    std::string storeFile() const { return env.writableDir() + "settings.json"; }

    void useTables() {
        auto tables = testsupport::frameTables();
        for (int d = 1; d <= 7; ++d) tables[LOCALSTC_DailyRewards::kTable].push_back({d, kDayCoins[d - 1]});
        tables[LOCALSTC_Exp::kTable] = {{1, 0, 0}, {2, 1, 30}, {3, 10, 45}, {4, 20, 60}};
        env.useTables(tables);
    }
    // A new player; `setup` then changes what the case starts from and a frame saves it.
    void freshStart() {
        env.restartApp();
        std::filesystem::remove(storeFile());
        env.restartApp();
        useTables();
    }
    void startFrom(const std::string& state) {
        env.restartApp();
        testsupport::putStoreState(storeFile(), state);
        env.restartApp();
        useTables();
    }
    // The states a kill can leave while `act` runs, from a new player that `setup` prepared.
    std::vector<std::string> statesOf(const std::function<void()>& setup, const std::function<void()>& act) {
        freshStart();
        testsupport::StoreStates store;
        gdc()->localfunc_gdcSaveTogether(setup);
        env.advance(0.1f);
        return store.during(act);
    }

    template <class P>
    P* add(P* popup) {
        popup->autorelease();
        env.scene->addChild(popup, 99);
        return popup;
    }
    void press(eng::Node* root, int tag) {
        eng::Node* n = root ? root->findDescendantByTag(tag) : nullptr;
        ASSERT_NE(n, nullptr) << tag;
        env.tap(n);
        env.advance(1.0f);
    }
    void claimSevenDayGift() {
        auto* p = add(new xjqz_daily_reward_layer());
        ASSERT_TRUE(p->init());
        ASSERT_FALSE(p->isTurntable());
        env.advance(0.1f);
        press(p->getRootNode(), 224);
    }
    void takeTurntablePrize(int coins) {
        auto* p = add(new xjqz_daily_reward_confirm());
        ASSERT_TRUE(p->init(false, coins));
        env.advance(0.1f);
        press(p->getRootNode(), 143);
    }
    // Picks the first cup and takes its prize; the prize.
    int openCupGift() {
        auto* p = add(new xjqz_win_gift_h4());
        EXPECT_TRUE(p->init());
        env.advance(4.5f);
        env.tap(p->getCups().at(0)->getChildByTag(18));
        const int prize = p->getPrize();
        EXPECT_GT(prize, 0);
        env.advance(2.0f);
        press(p->getRootNode(), 131);
        return prize;
    }

    testsupport::FrameEnv env;
};

TEST_F(RewardKill, ADailyGiftIsSavedWithItsClaimAndPaysOnce) {
    struct Case {
        const char* name;
        int count;  // the daily counter: 1 to 7 the gift days, above the turntable
        int coins;
        std::function<void(RewardKill&)> take;
    };
    const Case cases[] = {
        {"seven-day gift, day 3", 3, 40, [](RewardKill& t) { t.claimSevenDayGift(); }},
        {"turntable prize", 8, 50, [](RewardKill& t) { t.takeTurntablePrize(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = 0;
        const std::vector<std::string> states = statesOf(
            [&] {
                gdc()->localfunc_gdcSetCurLevel(2);
                gdc()->localfunc_gdcSetDailyRewardNowCount(c.count);
                before = gdc()->localfunc_gdcGetCoin();
            },
            [&] { c.take(*this); });
        ASSERT_GE(states.size(), 2u);
        int claimedStates = 0;
        for (std::size_t k = 0; k < states.size(); ++k) {
            SCOPED_TRACE("killed after save " + std::to_string(k));
            startFrom(states[k]);
            const bool claimed = !gdc()->localfunc_gdcCanGetDailyReward();
            claimedStates += claimed;
            EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + (claimed ? c.coins : 0));
            EXPECT_EQ(gdc()->getRewardCount(), c.count + (claimed ? 1 : 0));
            // The day not claimed yet offers its gift (or a spin) again, and only then.
            if (!claimed) c.take(*this);
            EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + c.coins);
            EXPECT_FALSE(gdc()->localfunc_gdcCanGetDailyReward());
        }
        EXPECT_GT(claimedStates, 0);
        EXPECT_LT(claimedStates, static_cast<int>(states.size()));
    }
}

TEST_F(RewardKill, TheCupGiftIsSavedWithTheChestsOpeningAndPaysOnce) {
    int before = 0;
    int prize = 0;
    const std::vector<std::string> states =
        statesOf([&] { before = gdc()->localfunc_gdcGetCoin(); }, [&] { prize = openCupGift(); });
    ASSERT_GE(states.size(), 2u);
    int openedStates = 0;
    for (std::size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE("killed after save " + std::to_string(k));
        startFrom(states[k]);
        const bool opened = !gdc()->localfunc_gdcCanGetTreasure();
        openedStates += opened;
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + (opened ? prize : 0));
        // A chest still closed is ready again; its prize is a new pick.
        const int paid = opened ? prize : openCupGift();
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + paid);
        EXPECT_FALSE(gdc()->localfunc_gdcCanGetTreasure());
    }
    EXPECT_GT(openedStates, 0);
    EXPECT_LT(openedStates, static_cast<int>(states.size()));
}

TEST_F(RewardKill, ACloudRestoreLeavesTheDevicesValuesOrTheBackupsNeverAMix) {
    const std::int64_t now = env.clock().nowSeconds();
    const std::string backup =
        "{\"sync_cloud\":1,\"level\":3,\"exp\":4,\"coin\":4321,\"hintTime\":" + std::to_string(now + 600) +
        ",\"dailyTime_year\":2026,\"dailyTime_month\":3,\"dailyTime_day\":9,"
        "\"dailyTime_count\":5,\"fourthTime\":" +
        std::to_string(now - 100) +
        ",\"game_100\":[{\"lock\":1,\"hasplay\":1,\"difficulty_0\":7,"
        "\"difficulty_pass_0\":1,\"difficulty_1\":2}]}";
    std::string device, cloud;
    const std::vector<std::string> states = statesOf([&] { device = gdc()->localfunc_gdcGetGameData(); },
                                                     [&] {
                                                         gdc()->localfunc_gdcParseGameData(backup);
                                                         cloud = gdc()->localfunc_gdcGetGameData();
                                                         env.advance(0.1f);
                                                     });
    ASSERT_NE(device, cloud);
    ASSERT_GE(states.size(), 2u);
    for (std::size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE("killed after save " + std::to_string(k));
        startFrom(states[k]);
        const std::string found = gdc()->localfunc_gdcGetGameData();
        EXPECT_TRUE(found == device || found == cloud) << found;
        if (k + 1 == states.size()) {
            EXPECT_EQ(found, cloud);
        }
    }
}

}  // namespace
