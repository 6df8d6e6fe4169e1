/*
 * Checks the pure functions behind the home screen's bars: the chest's countdown and states, the
 * tab positions, the page changes that follow a tab selection, and the reward chain. No scene is
 * built; values go in and results are compared.
 */
#include "menus/home_bar_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace hb = home_bar_rules;

TEST(HomeBarRules, CountdownText) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours are not wrapped at a day and may take three digits, so 360000 seconds read 100:00:00.
    // Negative time counts as zero.
    const Case cases[] = {{0, "00:00:00"},  {3661, "01:01:01"},   {14400, "04:00:00"},  {59, "00:00:59"},
                          {-5, "00:00:00"}, {359999, "99:59:59"}, {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(hb::countdownText(c.seconds), c.text) << c.seconds;
}

TEST(HomeBarRules, ChestStates) {
    EXPECT_EQ(hb::chestTick(false, false), hb::ChestTick::CountDown);
    EXPECT_EQ(hb::chestTick(false, true), hb::ChestTick::CountDown);
    EXPECT_EQ(hb::chestTick(true, false), hb::ChestTick::StartIdleLoop);
    EXPECT_EQ(hb::chestTick(true, true), hb::ChestTick::KeepRunning);
    EXPECT_EQ(hb::chestTap(true), hb::ChestTap::Open);
    EXPECT_EQ(hb::chestTap(false), hb::ChestTap::Refuse);
    // The pause grows linearly from 4 with the random fraction, 4 + 2 * 0.5 = 5, and stays below
    // 6.
    EXPECT_FLOAT_EQ(hb::chestIdlePause(0), 4);
    EXPECT_FLOAT_EQ(hb::chestIdlePause(0.5), 5);
    EXPECT_LT(hb::chestIdlePause(0.9999), 6);
}

TEST(HomeBarRules, TabPlaces) {
    // Four tabs share the width, 270 each, and sit at their centres: 135 for the first, 945 for
    // the last.
    EXPECT_FLOAT_EQ(hb::tabX(1, 1080), 135);
    EXPECT_FLOAT_EQ(hb::tabX(4, 1080), 945);
    EXPECT_FLOAT_EQ(hb::tabY(307, 150), 245);
    EXPECT_STREQ(hb::tabFrame(1), "hmqz_zjm07.png");
    EXPECT_STREQ(hb::tabFrame(2), "hmqz_zjm07.png");
    EXPECT_STREQ(hb::tabFrame(3), "hmqz_zjm08.png");
}

TEST(HomeBarRules, TabSelectionTable) {
    struct Case {
        int tab;
        std::vector<int> existing;
        hb::TabSelection result;
    };
    // Results list the tags to remove, the page to create, the highlight and a flag set for tab 3
    // alone. Tags such as 1 and 2 aren't pages and are left alone; unknown tabs 0 and 5 change
    // nothing.
    const std::vector<Case> cases = {
        {1, {1, 2, 100, 101, 107}, {{100, 101, 107}, 0, 10, false}},
        {1, {}, {{}, 0, 10, false}},
        {2, {}, {{}, 101, 20, false}},
        {2, {101}, {{}, 0, 20, false}},  // reselecting keeps the page
        {3, {101}, {{101}, 107, 30, true}},
        {3, {107}, {{}, 0, 30, true}},
        {4, {107, 101}, {{101, 107}, 100, 40, false}},
        {5, {100}, {{}, 0, 0, false}},
        {0, {100}, {{}, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(hb::tabSelection(c.tab, c.existing), c.result);
    }
}

TEST(HomeBarRules, AnySequenceOfSelectionsLeavesAtMostOnePage) {
    // The fixed seed makes a failing sequence repeatable.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(1, 4);
    std::set<int> pages;
    for (int step = 0; step < 200; ++step) {
        const int tab = pick(rng);
        // Each result is applied to the set that feeds the next call, as the screen would do.
        const hb::TabSelection s = hb::tabSelection(tab, {pages.begin(), pages.end()});
        for (int tag : s.removeTags) pages.erase(tag);
        if (s.createTag != 0) {
            EXPECT_EQ(pages.count(s.createTag), 0u);
            pages.insert(s.createTag);
        }
        EXPECT_LE(pages.size(), 1u);
        EXPECT_EQ(pages.empty(), tab == 1);
    }
}

TEST(HomeBarRules, RewardChainNeedsBothKeys) {
    EXPECT_EQ(hb::rewardChain(true, true), (hb::RewardChain{true, true}));
    EXPECT_EQ(hb::rewardChain(true, false), (hb::RewardChain{false, false}));
    EXPECT_EQ(hb::rewardChain(false, true), (hb::RewardChain{false, false}));
    EXPECT_EQ(hb::rewardChain(false, false), (hb::RewardChain{false, false}));
}
