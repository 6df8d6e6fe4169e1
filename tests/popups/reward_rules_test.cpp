/*
 * Checks the arithmetic behind the reward popups without building a popup or a scene. The wheel
 * tests follow a spin from its drawn parameters through the per-frame steps to the stop angle and
 * the prize of that sector. The others cover the count-up, the state of each gift day, the panel
 * for an amount, the order of the cups and the answer to a video press. Random input is passed in
 * as a generator or a function, so each result can be repeated.
 */
#include "popups/reward_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace reward_rules;

// The wheel has eight sectors of 45 degrees, and the fraction is cut off first: 44.9 becomes 44
// and stays in the first sector. Whole turns drop out, so 1170.2 becomes 90 and pays 50. A
// negative angle keeps its sign in stopAngle, and prizeAt maps -10 to the same sector as 350.
TEST(RewardRules, StopAngleTruncatesAndTheSectorsGiveTheirPrizes) {
    struct Case {
        float rotation;
        Prize prize;
    };
    const Case cases[] = {
        {0, {true, 0}},      {44.9f, {true, 0}},     {45.0f, {false, 30}},   {89.9f, {false, 30}},
        {90, {false, 50}},   {135, {false, 60}},     {180, {false, 50}},     {225, {false, 40}},
        {270, {false, 100}}, {314.9f, {false, 100}}, {315, {false, 50}},     {359.9f, {false, 50}},
        {360, {true, 0}},    {719.5f, {false, 50}},  {1170.2f, {false, 50}}, {-10, {false, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(prizeAt(stopAngle(c.rotation)), c.prize) << c.rotation;
    EXPECT_EQ(stopAngle(719.5f), 359);
    EXPECT_EQ(stopAngle(-370.0f), -10);
}

TEST(RewardRules, TheWheelSpeedsUpPerFrameThenSlowsToAStop) {
    const SpinParams defaults;
    EXPECT_EQ(defaults, (SpinParams{5, 15, 5, 1.0f}));
    Wheel w;
    const float dt = 1.0f / 60;
    std::vector<float> steps;
    float before = w.speed;
    int frames = 0;
    // The frame limit ends the test if the wheel never stops. The step that reports the stop is
    // not recorded in steps.
    while (!wheelStep(w, defaults, dt) && frames < 10000) {
        steps.push_back(w.speed - before);
        before = w.speed;
        ++frames;
    }
    ASSERT_LT(frames, 10000);
    // Frames at spin time 0, 1/60 ... 0.2 add 5; then 15 while the spin time is at most 1.0 s.
    int first = 0, second = 0;
    while (first < static_cast<int>(steps.size()) && steps[first] == 5) ++first;
    while (first + second < static_cast<int>(steps.size()) && steps[first + second] == 15) ++second;
    // At 60 frames a second, times 0 to 0.2 s are 13 frames and times 0 to 1.0 s are 61, as both
    // ends count.
    EXPECT_EQ(first, 13);
    EXPECT_EQ(first + second, 61);
    for (std::size_t i = 61; i < steps.size(); ++i) ASSERT_FLOAT_EQ(steps[i], -5) << i;
    EXPECT_EQ(w.speed, 0);
    EXPECT_GT(w.rotation, 360);  // cumulative, never wrapped
    // A second stopped step stays stopped.
    const float rotation = w.rotation;
    EXPECT_TRUE(wheelStep(w, defaults, dt));
    EXPECT_EQ(w.rotation, rotation);
}

TEST(RewardRules, TheStepsAreFixedPerFrameWhateverTheFrameTime) {
    Wheel slow, fast;
    const SpinParams p;
    wheelStep(slow, p, 0.1f);
    wheelStep(fast, p, 0.01f);
    EXPECT_EQ(slow.speed, fast.speed);
    // The wheel starts at speed 360 and the first step adds 5 before turning, so one frame turns
    // 365 times the frame time.
    EXPECT_FLOAT_EQ(slow.rotation, 365 * 0.1f);
    EXPECT_FLOAT_EQ(fast.rotation, 365 * 0.01f);
}

TEST(RewardRules, SpinParametersAreTheDefaultsOrDrawnWithinTheirRanges) {
    bool sawDefaults = false, sawDrawn = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 a(seed), b(seed);
        const SpinParams p = drawSpinParams(a);
        EXPECT_EQ(p, drawSpinParams(b)) << "the same engine state gives the same parameters";
        // A draw may keep the defaults, so the ranges are checked only for other values; the flags
        // make sure both kinds occurred.
        if (p == SpinParams{}) {
            sawDefaults = true;
            continue;
        }
        sawDrawn = true;
        EXPECT_GE(p.firstAcceleration, 3);
        EXPECT_LE(p.firstAcceleration, 7);
        EXPECT_GE(p.secondAcceleration, 13);
        EXPECT_LE(p.secondAcceleration, 16);
        EXPECT_GE(p.deceleration, 4);
        EXPECT_LE(p.deceleration, 7);
        EXPECT_GE(p.spinUpTime, 0.7f);
        EXPECT_LE(p.spinUpTime, 1.3f);
    }
    EXPECT_TRUE(sawDefaults);
    EXPECT_TRUE(sawDrawn);
}

// The last step is cut to the target: 24 goes to 25 and not 26.
TEST(RewardRules, CountUpClimbsByTwoToTheTarget) {
    std::vector<int> shown;
    for (int n = 0; n != 25; n = countUpStep(n, 25)) shown.push_back(countUpStep(n, 25));
    EXPECT_EQ(shown, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25}));
    EXPECT_EQ(countUpStep(0, 0), 0);
    EXPECT_EQ(countUpStep(24, 50), 26);  // a raised target goes on from the number shown
}

TEST(RewardRules, DaysBeforeTodayAreTakenAndAStoredCountBelowOneIsDayOne) {
    EXPECT_EQ(dayState(1, 3), DayState::Past);
    EXPECT_EQ(dayState(2, 3), DayState::Past);
    EXPECT_EQ(dayState(3, 3), DayState::Today);
    EXPECT_EQ(dayState(7, 3), DayState::Coming);
    EXPECT_EQ(giftDay(0), 1);
    EXPECT_EQ(giftDay(-4), 1);
    EXPECT_EQ(giftDay(7), 7);
    EXPECT_EQ(giftDay(8), 8);
}

TEST(RewardRules, ThePrizePanelFollowsTheCoins) {
    struct Case {
        bool hint;
        int coins;
        Panel panel;
    };
    // The panels change above 30 and above 60 coins, and the boundary itself belongs to the lower
    // panel. A hint prize has its own panel.
    const Case cases[] = {{true, 0, {149, 0}},     {false, 0, {153, 155}},  {false, 30, {153, 155}},
                          {false, 31, {156, 158}}, {false, 40, {156, 158}}, {false, 60, {156, 158}},
                          {false, 61, {159, 161}}, {false, 80, {159, 161}}, {false, 200, {159, 161}}};
    for (const Case& c : cases) EXPECT_EQ(prizePanel(c.hint, c.coins), c.panel) << c.coins;
}

TEST(RewardRules, CupPrizesAreShuffledWithSixDrawsInAReproducibleOrder) {
    const std::vector<int> draws{1, 2, 0, 0, 1, 1};
    std::size_t next = 0;
    // Reading with at() throws if a seventh draw is asked for, and the check on next catches fewer
    // than six.
    const auto rand = [&] { return draws.at(next++); };
    EXPECT_EQ(cupPrizes(rand), (std::vector<int>{70, 50, 20}));
    EXPECT_EQ(next, 6u);
    // Draws that keep every element in place leave the order as written.
    EXPECT_EQ(cupPrizes([] { return 6; }), (std::vector<int>{20, 50, 70}));
}

TEST(RewardRules, AVideoPressAsksForAVideoOnlyWhenOneCanPlay) {
    struct Case {
        bool readyOnly, network, ready;
        VideoPress press;
    };
    // Without readyOnly a missing network is reported before a missing video. With it the network
    // is ignored, and a missing video gives the text 509 answer.
    const Case cases[] = {
        {false, true, true, VideoPress::ShowVideo},        {false, true, false, VideoPress::NotReady},
        {false, false, true, VideoPress::NoNetwork},       {false, false, false, VideoPress::NoNetwork},
        {true, false, true, VideoPress::ShowVideo},        {true, true, false, VideoPress::NotReadyText509},
        {true, false, false, VideoPress::NotReadyText509},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoPress(c.readyOnly, c.network, c.ready), c.press)
            << c.readyOnly << c.network << c.ready;
}

}  // namespace
