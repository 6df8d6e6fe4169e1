/*
 * Drives coins, experience, hint sales, the rating prompt and the switches through the game data
 * singleton, and compares its getters with the stored settings. The fixture listens for the
 * balance notification and replaces the level, link and version hooks, so a test can also show
 * that nothing was announced. Restarting the app makes the controller load from the settings
 * again, which separates saved values from those held in memory. A controller pointer must be
 * fetched anew after such a restart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "engine/base/notification_center.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

// Records what the player data asks of the layers above it.
class PlayerData : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        auto& h = GameDataHooks::current();
        eng::NotificationCenter::instance().addObserver(
            this, "XJ_DIAMOND_CHANGED", [this](eng::Ref*) { notifications.push_back("XJ_DIAMOND_CHANGED"); });
        h.reportLevel = [this](int level) { reportedLevels.push_back(level); };
        h.gotoLink = [this](const std::string& url) { links.push_back(url); };
        // Reads the member on each call, so a test can simulate an app update by assigning to
        // version midway.
        h.appVersion = [this] { return version; };
    }
    // The observer and the hooks hold a pointer to this fixture, so both must go before it is
    // destroyed.
    void TearDown() override {
        eng::NotificationCenter::instance().removeAllObservers(this);
        GameDataHooks::reset();
    }

    std::vector<std::string> notifications;
    std::vector<int> reportedLevels;
    std::vector<std::string> links;
    std::string version = "7";
};

TEST_F(PlayerData, AFreshInstallStartsWithItsDefaults) {
    Ctrl* c = Ctrl::getInstance();
    EXPECT_EQ(c->localfunc_gdcGetCoin(), 200);
    EXPECT_EQ(c->localfunc_gdcGetAddCoin(), 0);
    EXPECT_EQ(c->localfunc_gdcGetHintCost(), 50);
    // -1 means that no sale is running; 0 is still part of a sale, its last second.
    EXPECT_EQ(c->localfunc_gdcIsHintInSale(), -1);
    EXPECT_EQ(c->localfunc_gdcGetWatchVideoRate(), 2);
    EXPECT_EQ(c->localfunc_gdcGetWatchVideoCoin(), 50);
    EXPECT_EQ(c->localfunc_gdcGetWatchVideoHintTextID(), 87);
    EXPECT_EQ(c->localfunc_gdcGetWatchVideoText(), "Free\ncoins");
    EXPECT_EQ(c->getPlayerLevel(), 1);
    EXPECT_EQ(c->localfunc_gdcGetExp(), 0);
    EXPECT_TRUE(c->localfunc_gdcIsNotifyOn());
    EXPECT_FALSE(c->localfunc_gdcIsCloudSynced());
    EXPECT_EQ(c->localfunc_gdcGetLastLevel(), 99);
}

TEST_F(PlayerData, CoinChangesStayWithinTheirRangeAndAreAnnounced) {
    // The balance stays within 0 to 99999, while the last change keeps the amount asked for: 99990
    // + 50 stops at 99999 but records 50. Adding a negative amount is ignored without a
    // notification, yet adding 0 is announced. Subtracting the smallest int would be a gain of
    // 2147483648, one more than an int holds, so the recorded change stops at 2147483647.
    const struct {
        int start;
        bool add;
        int amount;
        int balance, lastChange;
        std::size_t notified;
    } cases[] = {
        {99990, true, 50, 99999, 50, 1},
        {30, false, 50, 0, -50, 1},
        {500, true, -10, 500, 0, 0},
        {500, true, 0, 500, 0, 1},
        {500, false, 120, 380, -120, 1},
        {99999, true, 2147483647, 99999, 2147483647, 1},
        {0, false, -2147483647 - 1, 99999, 2147483647, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.add ? " + " : " - ") << c.amount);
        // The ignored addition leaves this value alone, so without the reset it would still show
        // the change of the row before.
        Ctrl::localfunc_gdcSetIntForKey(keys::kDiamondAdd, 0);
        Ctrl* ctrl = Ctrl::getInstance();
        ctrl->localfunc_gdcSetCoin(c.start);
        // Cleared after the starting balance is set, so only notifications from the change itself
        // are counted.
        notifications.clear();
        if (c.add)
            ctrl->localfunc_gdcAddCoin(c.amount);
        else
            ctrl->localfunc_gdcSubCoin(c.amount);
        EXPECT_EQ(ctrl->localfunc_gdcGetCoin(), c.balance);
        EXPECT_EQ(ctrl->localfunc_gdcGetAddCoin(), c.lastChange);
        EXPECT_EQ(notifications.size(), c.notified);
        // The ignored addition leaves the list empty, and reading its first element would then be
        // undefined.
        if (!notifications.empty()) {
            EXPECT_EQ(notifications[0], "XJ_DIAMOND_CHANGED");
        }
    }
}

TEST_F(PlayerData, ARestoredBalanceIsClampedAndNotAnnounced) {
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetCoin(250000);
    EXPECT_EQ(c->localfunc_gdcGetCoin(), 99999);
    c->localfunc_gdcSetCoin(-5);
    EXPECT_EQ(c->localfunc_gdcGetCoin(), 0);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(PlayerData, AStoredBalanceOutOfRangeReadsClampedAndPaysOnFromThere) {
    struct Case {
        int stored, read, afterTen;
    };
    // The last column shows that adding starts from the clamped balance: a stored -5 reads as 0
    // and becomes 10, not 5. At the upper end 100000 reads as 99999 and ten more coins change
    // nothing.
    const Case cases[] = {{-5, 0, 10}, {INT_MIN, 0, 10}, {100000, 99999, 99999}, {123, 123, 133}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        env.restartApp();
        // Written straight to the file, because localfunc_gdcSetCoin would clamp the value before
        // it was stored.
        ASSERT_TRUE(
            eng::fileUtils().writeFileAtomic(env.writableDir() + "settings.json",
                                             "{\"int\":{\"user_coin\":" + std::to_string(k.stored) + "}}"));
        // Settings already in memory would hide the edited file, so this restart has to follow the
        // write.
        env.restartApp();
        Ctrl* c = Ctrl::getInstance();
        EXPECT_EQ(c->localfunc_gdcGetCoin(), k.read);
        c->localfunc_gdcAddCoin(10);
        EXPECT_EQ(c->localfunc_gdcGetCoin(), k.afterTen);
    }
}

TEST_F(PlayerData, ExperienceRaisesOneLevelAndDropsTheSurplus) {
    // A curve that needs 100 experience for level 2 and 120 for level 3.
    env.useTables({{LOCALSTC_Exp::kTable, {{1, 0, 0}, {2, 100, 50}, {3, 120, 50}}}});
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcAddExp(90);
    EXPECT_EQ(c->localfunc_gdcGetCurLevelPct(), 90);
    // 90 + 25 = 115 passes the 100 needed for level 2, and the surplus 15 is dropped instead of
    // counting towards level 3.
    c->localfunc_gdcAddExp(25);
    EXPECT_EQ(c->getPlayerLevel(), 2);
    EXPECT_EQ(c->localfunc_gdcGetExp(), 0);
    EXPECT_EQ(reportedLevels, std::vector<int>{2});
    c->localfunc_gdcAddExp(500);  // level 3 needs 120: one level, not four
    EXPECT_EQ(c->getPlayerLevel(), 3);
    // Shows that the new level and the emptied experience were both saved, not just changed in
    // memory.
    env.restartApp();
    c = Ctrl::getInstance();
    EXPECT_EQ(c->getPlayerLevel(), 3);
    EXPECT_EQ(c->localfunc_gdcGetExp(), 0);
}

TEST_F(PlayerData, AtTheLastLevelExperienceStaysInMemoryAndThePercentageIsFull) {
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetCurLevel(99);
    // This setter stores its value, whereas the addition below, at level 99, only raises the copy
    // in memory to 35. The settings therefore keep 10.
    c->localfunc_gdcSetExp(10);
    c->localfunc_gdcAddExp(25);
    EXPECT_EQ(c->localfunc_gdcGetExp(), 35);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kRoleExp, 0), 10);
    EXPECT_EQ(c->localfunc_gdcGetCurLevelPct(), 100);
    // Neither setting the level directly nor gaining experience at the last level counts as a
    // level-up to report.
    EXPECT_TRUE(reportedLevels.empty());
}

TEST_F(PlayerData, AZeroExperienceNeedGivesFullPercentage) {
    // Level 2 needs 0 experience, so a plain percentage would divide 5 by 0. Such a level reads as
    // full instead.
    env.useTables({{LOCALSTC_Exp::kTable, {{1, 100, 10}, {2, 0, 10}}}});
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetExp(5);
    EXPECT_EQ(c->localfunc_gdcGetCurLevelPct(), 100);
}

TEST_F(PlayerData, AHintSaleLastsAnHourOrTwoAfterAVideo) {
    const std::int64_t t = env.clock().nowSeconds();
    Ctrl* c = Ctrl::getInstance();
    // The end second belongs to the sale: after 3600 seconds the hint still costs 25 with 0 left,
    // and one second later it is 50 again. A sale started by a video runs 7200 seconds.
    const struct {
        bool byVideo;
        std::int64_t at;
        int left, cost;
    } cases[] = {
        {false, t, 3600, 25},    {false, t + 3600, 0, 25}, {false, t + 3601, -1, 50},
        {true, t + 7200, 0, 25}, {true, t + 7201, -1, 50},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.byVideo << " at +" << (k.at - t));
        // The previous row left the clock later, and a sale counts from the moment it is set.
        env.clock().set(t);
        c->localfunc_gdcSetHintInSaleTime(k.byVideo);
        env.clock().set(k.at);
        EXPECT_EQ(c->localfunc_gdcIsHintInSale(), k.left);
        EXPECT_EQ(c->localfunc_gdcGetHintCost(), k.cost);
    }
}

TEST_F(PlayerData, VideoCountIsCountedInMemoryAndStored) {
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcAddDailyWatchVideoCount();
    c->localfunc_gdcAddDailyWatchVideoCount();
    // The running count and the stored one are checked separately, since either could be updated
    // without the other.
    EXPECT_EQ(c->getDailyWatchVideoCount(), 2);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kDailyVideoCount, 0), 2);
}

TEST_F(PlayerData, TheRatingPromptComesEveryTwentiethLevelUntilRated) {
    Ctrl* c = Ctrl::getInstance();
    std::vector<int> due;
    // Asking is itself the count: each call stands for one finished level, so one extra call would
    // shift every later prompt.
    for (int i = 1; i <= 40; ++i)
        if (c->localfunc_gdcNeedRate()) due.push_back(i);
    EXPECT_EQ(due, (std::vector<int>{20, 40}));
    // Opens the link and stores the current app version, which silences the prompt for as long as
    // that version runs.
    c->localfunc_gdcRate();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_FALSE(links[0].empty());
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey(keys::kRateVersion, ""), "7");
    // Calls made while the rated version is running are not counted, so the stored number stays at
    // 40.
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(c->localfunc_gdcNeedRate());
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kRateGameNum, 0), 40);
    // A new version counts on from the stored number.
    version = "8";
    due.clear();
    // Counting resumes at 41, so the next multiple of twenty is 60. Had the 25 silent calls
    // counted, the prompt would have come elsewhere.
    for (int i = 41; i <= 60; ++i)
        if (c->localfunc_gdcNeedRate()) due.push_back(i);
    EXPECT_EQ(due, std::vector<int>{60});
}

TEST_F(PlayerData, SwitchesAreStoredAsInts) {
    Ctrl* c = Ctrl::getInstance();
    c->localfunc_gdcSetNotify(false);
    c->localfunc_gdcSetCloudSynced(1);
    // The fallback -1 proves that a 0 was really written for the switched-off state.
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kNotificationOpen, -1), 0);
    EXPECT_FALSE(c->localfunc_gdcIsNotifyOn());
    EXPECT_TRUE(c->localfunc_gdcIsCloudSynced());
    EXPECT_EQ(c->localfunc_gdcSetLanguageType(0), 0);
    EXPECT_EQ(c->getLanguageType(), 0);
}

}  // namespace
