#include "popups/unlock_rules.h"

#include <gtest/gtest.h>

namespace ur = unlock_rules;

TEST(UnlockRules, PriceListParse) {
    struct Case {
        const char* text;
        std::vector<int> list;
        int price, level;
    };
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
        int price, balance;
        bool callback, pressed;
        ur::Buy result;
    };
    const Case cases[] = {
        {300, 300, true, false, ur::Buy::Purchase},  // an equal balance is enough
        {300, 301, true, false, ur::Buy::Purchase},
        {300, 299, true, false, ur::Buy::OpenShop},
        {300, 299, false, false, ur::Buy::OpenShop},
        {300, 300, false, false, ur::Buy::Close},  // nothing to unlock: nothing charged
        {0, 0, true, false, ur::Buy::Purchase},
        {300, 9999, true, true, ur::Buy::Ignore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << "/" << c.balance << c.callback << c.pressed);
        EXPECT_EQ(ur::buy(c.price, c.balance, c.callback, c.pressed), c.result);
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
