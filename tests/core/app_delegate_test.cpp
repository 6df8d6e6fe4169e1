/*
 * Checks two static calculations of the app delegate against tables of inputs and expected
 * results: the screen setup chosen from a frame's size, and the delay until the login reminder.
 * Both take what they need as arguments, so no delegate is built, no call order matters and the
 * tests share no state. The rows sit on and just beside the limits where the result changes.
 */
#include "core/app_delegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AppDelegateScreen, DesignSizeClassAndBarsFollowTheScreenRatio) {
    struct Case {
        float width, height;
        float designWidth, designHeight;
        int deviceClass;
        float bottomBar;
        std::optional<float> levelListBar;
    };
    // r is height / width. Class 1 starts at exactly 1.5 and class 2 at exactly 2.0: 1999 / 1000 =
    // 1.999 is still class 1, and 1499 / 1000 = 1.499 falls to class 3.
    const Case cases[] = {
        {1080, 2340, 1125, 2436, 2, 307, 170},           // r = 2.1667
        {1080, 1920, 1080, 1920, 1, 307, 170},           // r = 1.7778
        {1536, 2048, 1536, 2048, 3, 317, std::nullopt},  // r = 1.3333
        {1000, 1500, 1080, 1920, 1, 307, 170},           // r = 1.5 exactly
        {1000, 2000, 1125, 2436, 2, 307, 170},           // r = 2.0 exactly
        {1000, 1999, 1080, 1920, 1, 307, 170},          {1000, 1499, 1536, 2048, 3, 317, std::nullopt},
        {2340, 1080, 1536, 2048, 3, 317, std::nullopt},  // landscape
    };
    for (const Case& c : cases) {
        auto setup = xjqz_app_delegate::screenSetupFor(c.width, c.height);
        ASSERT_TRUE(setup) << c.width << "x" << c.height;
        EXPECT_EQ(setup->designWidth, c.designWidth) << c.width << "x" << c.height;
        EXPECT_EQ(setup->designHeight, c.designHeight) << c.width << "x" << c.height;
        EXPECT_EQ(setup->deviceClass, c.deviceClass) << c.width << "x" << c.height;
        EXPECT_NEAR(setup->bottomBarHeight, c.bottomBar, 1e-3) << c.width << "x" << c.height;
        // An assertion rather than an expectation, because the dereference below needs both sides
        // to hold a value.
        ASSERT_EQ(setup->levelListBarHeight.has_value(), c.levelListBar.has_value());
        if (c.levelListBar) {
            EXPECT_NEAR(*setup->levelListBarHeight, *c.levelListBar, 1e-3);
        }
    }
}

TEST(AppDelegateScreen, AFrameWithoutAUsableRatioSetsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The ratios here are NaN (0 / 0 or a NaN side), infinite (1920 / 0), zero (0 / 1080, 1920 /
    // inf) or negative (1920 / -1080).
    const float sizes[][2] = {{0, 0},      {0, 1920},   {1080, 0},  {-1080, 1920},
                              {nan, 1920}, {1080, nan}, {inf, 1920}};
    for (const auto& size : sizes)
        EXPECT_FALSE(xjqz_app_delegate::screenSetupFor(size[0], size[1])) << size[0] << "x" << size[1];
}

TEST(AppDelegateReminder, LoginReminderDelayByTimeOfDayAndReward) {
    struct Case {
        int hour, minute, second;
        bool claimable;
        std::optional<int> delay;
    };
    // The target is 10:28, 37680 s into the day. From 9:45 that is 43 * 60 = 2580 s. After it, a
    // claimable reward gives no delay and a claimed one aims at the next day: 86400 + 37680 -
    // 37800 = 86280 s from 10:30. The minute 10:28 itself gives none either way.
    const Case cases[] = {
        {9, 45, 0, true, 2580},     {10, 15, 0, true, 780},          {10, 30, 0, true, std::nullopt},
        {10, 30, 0, false, 86280},  {10, 28, 0, true, std::nullopt}, {10, 28, 0, false, std::nullopt},
        {10, 15, 59, false, 780},    // the seconds of the minute are not counted before 10:28
        {23, 59, 59, false, 37681},  // the next day's 10:28 counts them
        {0, 0, 0, false, 37680},
    };
    for (const Case& c : cases) {
        // Seconds since midnight, passed beside the hour and minute: 23:59:59 is 86399, which
        // leaves 86400 + 37680 - 86399 = 37681.
        int e = 3600 * c.hour + 60 * c.minute + c.second;
        EXPECT_EQ(xjqz_app_delegate::loginReminderDelay(c.hour, c.minute, e, c.claimable), c.delay)
            << c.hour << ":" << c.minute << ":" << c.second << " claimable " << c.claimable;
    }
}

}  // namespace
