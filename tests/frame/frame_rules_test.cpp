/*
 * Checks the frame's decision functions on plain values, with no scene, store or clock set up.
 * Inputs sit mostly at the edges where an answer changes, such as the last level of a difficulty
 * or the sixth video of a day. Tests with a table run its rows through one function and stream the
 * inputs into the failure message, because a loop would not otherwise tell which row failed.
 */
#include "frame/frame_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace frame_rules;

const std::vector<int> kCounts{20, 30, 40, 10};  // three classic difficulties and an extension
constexpr int kClassic = 3;

// With finished false the level goes up by one. With it true the next classic difficulty starts at
// level 1, if there is one: 2/40 stays put instead of moving on to the extension at index 3.
TEST(LevelAdvance, MovesOnAndStopsAtTheLastClassicLevel) {
    const struct {
        Position solved;
        bool finished;
        Position expected;
    } cases[] = {
        {{0, 5}, false, {0, 6}},  {{0, 20}, true, {1, 1}},  {{1, 30}, true, {2, 1}},
        {{2, 40}, true, {2, 40}}, {{3, 10}, true, {3, 10}},  // an extension stays on its last level
        {{7, 1}, true, {7, 1}},  // a difficulty the lists do not have keeps its level
    };
    for (const auto& c : cases)
        EXPECT_EQ(advanceLevel(c.solved, c.finished, kClassic, kCounts), c.expected)
            << c.solved.difficulty << "/" << c.solved.level;
}

TEST(LevelAdvance, NextLevelExistsExceptAtTheVeryEnd) {
    EXPECT_TRUE(hasNextLevel({0, 20}, kClassic, kCounts));
    EXPECT_TRUE(hasNextLevel({2, 39}, kClassic, kCounts));
    EXPECT_FALSE(hasNextLevel({2, 40}, kClassic, kCounts));
    EXPECT_TRUE(hasNextLevel({3, 9}, kClassic, kCounts));
    EXPECT_FALSE(hasNextLevel({3, 10}, kClassic, kCounts));
    // With no difficulties the answer must come without indexing the empty list.
    EXPECT_FALSE(hasNextLevel({0, 1}, 0, {}));
}

TEST(LevelTitle, NameDashLevelOrTheChallengeText) {
    EXPECT_EQ(levelTitle(false, "Daily", "Easy", 7), "Easy-7");
    EXPECT_EQ(levelTitle(true, "Daily", "Easy", 7), "Daily");
}

// 3599 is 59 * 60 + 59 and still fits two fields; 3600 is the first value with an hours field.
// Zero is shown, a negative time gives no text.
TEST(SaleTimer, MinutesBelowAnHourHoursFromIt) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{-1, ""},           {0, "00:00"},       {59, "00:59"},      {3599, "59:59"},
                 {3600, "01:00:00"}, {7200, "02:00:00"}, {86399, "23:59:59"}};
    for (const auto& c : cases) EXPECT_EQ(saleTimerText(c.seconds), c.text) << c.seconds;
}

TEST(HintPayment, ShortBalanceOpensTheShop) {
    EXPECT_EQ(hintPayment(50, 50), (HintPayment{true, false}));
    EXPECT_EQ(hintPayment(49, 50), (HintPayment{false, true}));
    EXPECT_EQ(hintPayment(25, 25), (HintPayment{true, false}));
    EXPECT_EQ(hintPayment(0, 0), (HintPayment{true, false}));
}

TEST(CoinCounter, StepsAndFontSizes) {
    // Both values fit a whole division of the gain by 40: 39 gives 0 and 400 gives 10.
    EXPECT_EQ(coinStep(39), 0);
    EXPECT_EQ(coinStep(400), 10);
    // A step of 0 still moves the number by 1, or small gains would never arrive.
    EXPECT_EQ(nextCoinTick(100, 0, 139), (CoinTick{101, false}));
    EXPECT_EQ(nextCoinTick(138, 0, 139), (CoinTick{139, true}));
    EXPECT_EQ(nextCoinTick(100, 10, 500), (CoinTick{110, false}));
    EXPECT_EQ(nextCoinTick(495, 10, 500), (CoinTick{500, true}));
    EXPECT_EQ(nextCoinTick(600, 10, 500), (CoinTick{500, true}));
    const struct {
        const char* text;
        float size;
    } sizes[] = {{"0", 50},    {"123", 50},   {"999", 50},  {"1000", 48},
                 {"1234", 48}, {"12345", 46}, {"99999", 46}};
    for (const auto& s : sizes) EXPECT_EQ(coinFontSize(s.text), s.size) << s.text;
}

// The order of the checks matters: network first, then the first watch, which wins even at six
// videos, then the limit, and readiness last.
TEST(VideoOffer, FiveWayPressDecision) {
    const struct {
        bool network;
        int firstWatch, count;
        bool ready;
        VideoPress expected;
    } cases[] = {
        {false, 1, 0, true, VideoPress::ClickOnly},     {true, 1, 0, false, VideoPress::FirstTimePopup},
        {true, 1, 6, true, VideoPress::FirstTimePopup}, {true, 0, 6, true, VideoPress::ClickOnly},
        {true, 0, 5, true, VideoPress::ShowVideo},      {true, 0, 0, false, VideoPress::NotReadyMessage},
        {true, 0, 9, false, VideoPress::ClickOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(videoPress(c.network, c.firstWatch, c.count, c.ready), c.expected)
            << c.network << c.firstWatch << c.count << c.ready;
}

TEST(VideoOffer, BadgeClosesForTheDayAtSixVideos) {
    // The last field is six minus the videos watched, held at 0 so that 7 does not give -1.
    EXPECT_EQ(videoBadge(0, true), (VideoBadge{true, true, true, 6}));
    EXPECT_EQ(videoBadge(5, false), (VideoBadge{false, false, true, 1}));
    EXPECT_EQ(videoBadge(6, true), (VideoBadge{false, false, false, 0}));
    EXPECT_EQ(videoBadge(7, true), (VideoBadge{false, false, false, 0}));
}

TEST(Transition, BandTiming) {
    EXPECT_FLOAT_EQ(coverBandDelay(9) + kBandScaleTime, 0.51f);
    EXPECT_FLOAT_EQ(revealBandDelay(1), 0.14f);
    EXPECT_FLOAT_EQ(revealBandDelay(10) + kBandScaleTime, 0.65f);
}

TEST(ListArguments, DeleteNeedsItemsAfterTheAnchor) {
    EXPECT_TRUE(listDeleteValid(0, 1, 3));
    EXPECT_TRUE(listDeleteValid(0, 2, 3));
    // Three items leave only two after index 0, so deleting three there is refused.
    EXPECT_FALSE(listDeleteValid(0, 3, 3));
    EXPECT_FALSE(listDeleteValid(2, 1, 3));
    EXPECT_FALSE(listDeleteValid(3, 1, 3));
    EXPECT_FALSE(listDeleteValid(-1, 1, 3));
    EXPECT_FALSE(listDeleteValid(0, 0, 3));
    EXPECT_TRUE(listInsertValid(2, 1, 3));
    EXPECT_FALSE(listInsertValid(3, 1, 3));
    EXPECT_FALSE(listInsertValid(0, 0, 3));
}

}  // namespace
