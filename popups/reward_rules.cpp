/*
 * Computes the numbers and choices behind the reward popups without touching nodes. For the
 * turntable, drawSpinParams sets up a spin, wheelStep is called frame by frame until it returns
 * true, and stopAngle and prizeAt turn the final rotation into a prize. Random input comes from
 * the caller, so the same draws give the same result.
 */
#include "popups/reward_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reward_rules {

SpinParams drawSpinParams(std::mt19937& engine) {
    SpinParams p;
    // The order of the draws is part of the result: a seeded engine gives other parameters when
    // they are rearranged.
    const int r = std::uniform_int_distribution<int>(1, 3)(engine);
    if (r == 3) return p;
    p.firstAcceleration = static_cast<float>(std::uniform_int_distribution<int>(3, 7)(engine));
    p.secondAcceleration = static_cast<float>(std::uniform_int_distribution<int>(13, 16)(engine));
    p.deceleration = static_cast<float>(std::uniform_int_distribution<int>(4, 7)(engine));
    p.spinUpTime = static_cast<float>(std::uniform_real_distribution<double>(0.7, 1.3)(engine));
    return p;
}

bool wheelStep(Wheel& wheel, const SpinParams& params, float dt) {
    if (wheel.spinTime <= params.spinUpTime) {
        // With the defaults and a dt of 0.1, the first frame goes from 360 to 365 and turns the
        // wheel 36.5 degrees.
        wheel.speed +=
            wheel.spinTime <= kFirstAccelerationWindow ? params.firstAcceleration : params.secondAcceleration;
        wheel.spinTime += dt;
    } else {
        // Held at 0, so the last step cannot turn the wheel backwards and the stop test is met.
        wheel.speed = std::max(0.0f, wheel.speed - params.deceleration);
    }
    wheel.rotation += wheel.speed * dt;
    return wheel.speed <= 0;
}

int stopAngle(float rotation) {
    // A rotation outside the int range (it never gets there) counts as angle 0.
    if (!std::isfinite(rotation) || std::fabs(rotation) >= 2.0e9f) return 0;
    // 765.9 becomes 765 and then 45, which prizeAt places in sector 1 with 30 coins.
    return static_cast<int>(rotation) % 360;
}

Prize sectorPrize(int sector) {
    static constexpr Prize kSectors[kSectorCount] = {{true, 0},   {false, 30}, {false, 50},  {false, 60},
                                                     {false, 50}, {false, 40}, {false, 100}, {false, 50}};
    return sector >= 0 && sector < kSectorCount ? kSectors[sector] : Prize{false, 50};
}

Prize prizeAt(int angle) {
    if (angle < 0 || angle >= 360) return {false, 50};
    return sectorPrize(angle / 45);
}

int giftDay(int count) {
    return std::max(1, count);
}

DayState dayState(int day, int today) {
    if (day < today) return DayState::Past;
    return day == today ? DayState::Today : DayState::Coming;
}

int countUpStep(int shown, int target) {
    // The last step may be 1: 29 on the way to 30 shows 30.
    return std::min(shown + 2, target);
}

Panel prizePanel(bool hintSale, int coins) {
    if (hintSale) return {149, 0};
    if (coins <= 30) return {153, 155};
    if (coins <= 60) return {156, 158};
    return {159, 161};
}

std::vector<int> cupPrizes(const std::function<int()>& rand) {
    std::vector<int> prizes{20, 50, 70};
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 1; i < prizes.size(); ++i) {
            const int r = rand();
            // Adding 1 before negating keeps the smallest int in range; -1 becomes 0 and -2
            // becomes 1.
            const std::size_t j = static_cast<std::size_t>(r < 0 ? -(r + 1) : r) % (i + 1);
            std::swap(prizes[i], prizes[j]);
        }
    return prizes;
}

VideoPress videoPress(bool readyOnly, bool networkAvailable, bool videoReady) {
    if (readyOnly) return videoReady ? VideoPress::ShowVideo : VideoPress::NotReadyText509;
    if (!networkAvailable) return VideoPress::NoNetwork;
    return videoReady ? VideoPress::ShowVideo : VideoPress::NotReady;
}

}  // namespace reward_rules
