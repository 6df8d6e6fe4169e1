/*
 * Computes easing curves as plain functions of t, with no state between calls. Out curves mostly
 * shift t by -1 and reuse the shape of the in curve from the far end. In-out curves double t, use
 * one formula for each half and meet at 0.5.
 */
#include "engine/actions/easing.h"

#include <cmath>

#include "engine/base/math.h"

namespace eng::easing {

namespace {
// Sets how far the back curves swing out: backIn falls to about -0.1 near t = 0.42.
constexpr float kOvershoot = 1.70158f;
}

float linear(float t) {
    return t;
}

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse function of rateIn: with rate 2, 0.25 gives 0.5. The rate must not be 0.
float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, symmetric about the middle.
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float quadIn(float t) {
    return t * t;
}
float quadOut(float t) {
    return -t * (t - 2);
}
float quadInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    // Now t runs from 0 to 1 over the second half; an input of 0.75 is 0.5 here and gives 0.875.
    --t;
    return -0.5f * (t * (t - 2) - 1);
}

float cubicIn(float t) {
    return t * t * t;
}
float cubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
float cubicInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float quartIn(float t) {
    return t * t * t * t;
}
float quartOut(float t) {
    t -= 1;
    // An even power loses the sign of t, so it is subtracted from 1: 0.5 gives 1 - 0.0625 =
    // 0.9375.
    return -(t * t * t * t - 1);
}
float quartInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t;
    t -= 2;
    return -0.5f * (t * t * t * t - 2);
}

float quintIn(float t) {
    return t * t * t * t * t;
}
float quintOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float quintInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t * t * t + 2);
}

float expoIn(float t) {
    // The power is still about 0.001 at t = 0, so the start is returned exactly.
    return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
}
float expoOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
}
float expoInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.f, -10 * (t - 1)));
}

float circIn(float t) {
    // Needs t within -1 to 1; beyond that the root is NaN.
    return -(std::sqrt(1 - t * t) - 1);
}
float circOut(float t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
float circInOut(float t) {
    t *= 2;
    if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5f * (std::sqrt(1 - t * t) + 1);
}

float backIn(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
float backOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}
float backInOut(float t) {
    // Each half is drawn at half height, so the larger constant, about 2.595, keeps the swing near
    // 0.1.
    const float o = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
// A fading sine around 1. The quarter-period shift makes the sine -1 at t = 0, so the curve leaves
// from 0; the far end only comes close to 1 and is returned exactly. The period must not be 0.
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    // Maps t to -1 to 1, with both branches meeting at 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75; the
// others dip to 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) {
    // bounceOut run backwards and upside down.
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace eng::easing
