// The decisions of the reward popups as plain functions: the turntable's spin parameters, speed
// law and prize sectors, the seven-day gift's day states and count-up, the prize popup's panel,
// the cup gift's shuffled prizes and the video offer's press.
#pragma once

#include <functional>
#include <random>
#include <vector>

namespace reward_rules {

// ---- Turntable --------------------------------------------------------------------------------

struct SpinParams {
    float firstAcceleration = 5;    // degrees per second added per frame within the first 0.2 s
    float secondAcceleration = 15;  // added per frame for the rest of the spin-up
    float deceleration = 5;         // taken per frame after the spin-up
    float spinUpTime = 1.0f;        // seconds
    bool operator==(const SpinParams&) const = default;
};
// One draw r in 1..3 from the engine; r 1 or 2 replaces the defaults by four further draws.
SpinParams drawSpinParams(std::mt19937& engine);

struct Wheel {
    float speed = 360;   // degrees per second at the first press
    float spinTime = 0;  // seconds accelerated so far
    float rotation = 0;  // cumulative degrees, never wrapped
};
inline constexpr float kStartSpeed = 360;
inline constexpr float kFirstAccelerationWindow = 0.2f;
// One frame of the wheel: the speed changes by a fixed step per frame, only the rotation uses dt.
// True when the wheel has stopped (speed 0).
bool wheelStep(Wheel& wheel, const SpinParams& params, float dt);

// The stop angle: the rotation truncated to an integer, remainder of division by 360 (negative for
// a negative rotation).
int stopAngle(float rotation);

struct Prize {
    bool hintSale = false;
    int coins = 0;
    bool operator==(const Prize&) const = default;
};
Prize prizeAt(int angle);
// The prize of sector k (0..7, 45 degrees each from angle 0), for the wheel's labels.
Prize sectorPrize(int sector);
inline constexpr int kSectorCount = 8;

// ---- Seven-day gift ---------------------------------------------------------------------------

inline constexpr int kGiftDays = 7;
// Counts above 7 are the turntable's; a stored count below 1 counts as day 1.
int giftDay(int count);
enum class DayState { Past, Today, Coming };
DayState dayState(int day, int today);
// The next number shown by the count-up: 2 more, but no more than the target.
int countUpStep(int shown, int target);

// ---- Turntable prize popup --------------------------------------------------------------------

// The tag of the panel that shows the prize: 149 hint sale, 153 up to 30 coins, 156 31 to 60,
// 159 more; and the tag of the amount inside it (0 for the hint sale).
struct Panel {
    int panel = 0;
    int amount = 0;
    bool operator==(const Panel&) const = default;
};
Panel prizePanel(bool hintSale, int coins);

// ---- Cup gift ---------------------------------------------------------------------------------

// 20, 50 and 70 shuffled three times: for i = 1 and 2, element i swaps with element
// rand() % (i + 1). Six draws in all.
std::vector<int> cupPrizes(const std::function<int()>& rand);

// ---- Video offer ------------------------------------------------------------------------------

enum class VideoPress {
    ShowVideo,        // sound 03, ask the host for a video
    NoNetwork,        // sound 04, message box with text 509
    NotReady,         // sound 04, the message box "video will be available soon" by language
    NotReadyText509,  // sound 04, message box with text 509 (the ready-only offer)
};
VideoPress videoPress(bool readyOnly, bool networkAvailable, bool videoReady);

}  // namespace reward_rules
