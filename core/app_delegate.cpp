#include "core/app_delegate.h"

#include <cmath>

std::optional<xjqz_app_delegate::ScreenSetup> xjqz_app_delegate::screenSetupFor(float frameWidth,
                                                                                float frameHeight) {
    if (!(frameWidth > 0) || !(frameHeight > 0) || !std::isfinite(frameWidth) || !std::isfinite(frameHeight))
        return std::nullopt;
    const float r = frameHeight / frameWidth;
    ScreenSetup setup;
    if (r >= 2.0f) {
        setup = {1125, 2436, 2, 0, std::nullopt};
    } else if (r >= 1.5f) {
        setup = {1080, 1920, 1, 0, std::nullopt};
    } else {
        setup = {1536, 2048, 3, 0, std::nullopt};
    }
    const float s = frameHeight / setup.designHeight;
    const float bar = setup.deviceClass == 3 ? 180.0f : 170.0f;
    setup.bottomBarHeight = (s * 137 + (frameHeight * bar) / setup.designHeight) / s;
    if (setup.deviceClass != 3) setup.levelListBarHeight = ((frameHeight * 170) / setup.designHeight) / s;
    return setup;
}

std::optional<int> xjqz_app_delegate::loginReminderDelay(int hour, int minute, int secondsSinceMidnight,
                                                         bool rewardClaimable) {
    const int sinceMidnight = 3600 * hour + 60 * minute;
    const bool before = sinceMidnight <= kLoginReminderTime;
    const int d = kLoginReminderTime - sinceMidnight;
    if (before) return d != 0 ? std::optional<int>(d) : std::nullopt;
    // After 10:28 a claimable reward gets no reminder for the next day.
    if (rewardClaimable) return std::nullopt;
    return (kDaySeconds - secondsSinceMidnight) + kLoginReminderTime;
}
