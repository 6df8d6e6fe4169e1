/*
 * Table-driven checks of the unlock rules: a text becomes a list of numbers, the list yields a
 * price and a level, and price, balance and button state yield one purchase outcome. The last two
 * tests pin layout arithmetic.
 */
#include "popups/unlock_rules.h"

#include <gtest/gtest.h>

namespace ur = unlock_rules;

TEST(UnlockRules, PriceListParse) {
    struct Case {
        const char* text;
        std::vector<int> list;
        int price, level;
    };
    // Words parse as 0 and a trailing bar adds a 0 entry, while an empty text or the word null
    // gives no entries. The list keeps a negative price, but priceOf reports -40 as 0.
    const std::vector<Case> cases = {
        {"300|5", {300, 5}, 300, 5}, {"", {}, 0, 0},
        {"null", {}, 0, 0},          {"300", {300}, 300, 0},
        {"abc|7", {0, 7}, 0, 7},     {"300|5|", {300, 5, 0}, 300, 5},
        {"12x|3", {12, 3}, 12, 3},   {"-40|2", {-40, 2}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto list = ur::priceList(c.text);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(ur::priceOf(list), c.price);
        EXPECT_EQ(ur::levelOf(list), c.level);
    }
}

TEST(UnlockRules, BuyAtAboveAndBelowTheBalance) {
    struct Case {
        bool priced;
        int price, balance;
        bool callback, pressed;
        ur::Buy result;
    };
    // The priced flag, not the amount, separates a free game, which sells at 0, from one without a
    // price. A shortfall opens the shop with or without a callback, and an earlier press wins even
    // over a balance of 9999.
    const Case cases[] = {
        {true, 300, 300, true, false, ur::Buy::Purchase},  // an equal balance is enough
        {true, 300, 301, true, false, ur::Buy::Purchase},
        {true, 300, 299, true, false, ur::Buy::OpenShop},
        {true, 300, 299, false, false, ur::Buy::OpenShop},
        {true, 300, 300, false, false, ur::Buy::Close},  // nothing to unlock: nothing charged
        {true, 0, 0, true, false, ur::Buy::Purchase},
        {false, 0, 500, true, false, ur::Buy::Close},  // no price in the data: not sold
        {true, 300, 9999, true, true, ur::Buy::Ignore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.priced << c.price << "/" << c.balance << c.callback << c.pressed);
        EXPECT_EQ(ur::buy(c.priced, c.price, c.balance, c.callback, c.pressed), c.result);
    }
    EXPECT_EQ(ur::purchaseItem(700), "unlock_mode_700");
}

TEST(UnlockRules, LevelTextsByLanguage) {
    const ur::LevelPlacement en = ur::placeLevelTexts(1, {10, 20}, {-50, -170}, {-83, -40});
    EXPECT_EQ(en.levelHolder, eng::Vec2(116, -125));
    EXPECT_EQ(en.levelText, eng::Vec2(116, -125));
    EXPECT_EQ(en.levelLabel, eng::Vec2(-83, -170));
    EXPECT_FLOAT_EQ(en.noteFontSize, 0);
    const ur::LevelPlacement zh = ur::placeLevelTexts(0, {10, 20}, {-50, -170}, {-83, -40});
    EXPECT_EQ(zh.levelHolder, eng::Vec2(-215, -170));
    EXPECT_EQ(zh.levelText, eng::Vec2(-215, -170));
    EXPECT_EQ(zh.levelLabel, eng::Vec2(-83, -170));
    EXPECT_FLOAT_EQ(zh.noteFontSize, 36);
}

TEST(UnlockRules, LineUpCentresThePiecesSideBySide) {
    // Widths 100, 20 and 40 with two gaps of 10 span 180, so the row starts at -90. The centres
    // are -90 + 50 = -40, then 20 + 10 = 30, then 50 + 20 = 70.
    EXPECT_EQ(ur::lineUp({100, 20, 40}, 10), (std::vector<float>{-40, 30, 70}));
    EXPECT_EQ(ur::lineUp({50}, 10), (std::vector<float>{0}));
    EXPECT_TRUE(ur::lineUp({}, 10).empty());
}
