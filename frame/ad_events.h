// The in-app ad events shared by the puzzle frame and the popup base: "si3" asks for an
// interstitial when one is ready, "gg08" asks at once, "sri4" shows the ads curtain. Only the
// running scene's root screen answers, so a page or popup over it never asks a second time.
#pragma once

#include <functional>
#include <string>

#include "core/event_helper.h"
#include "engine/base/node.h"

class AdEvents {
  public:
    static constexpr int kCurtainZ = 1000;
    static constexpr std::uint8_t kCurtainOpacity = 229;
    static constexpr float kCurtainTime = 1.0f;

    // True when the event is an ad event (answered or not). `createLoading` shows the curtain.
    static bool handle(const localstc_k_j_event& event, eng::Node* screen,
                       const std::function<void()>& createLoading);
    static bool answersAdEvents(const eng::Node* screen);
    // The one-second curtain, only when an interstitial is ready; it posts "gg08" and removes
    // itself. Null when none was shown.
    static eng::Node* showCurtain(eng::Node* owner, const std::string& boldFont);
};
