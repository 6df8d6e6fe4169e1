// The slide of a popup panel and the dimming of its backdrop: in from the left with back-out
// easing while the backdrop goes from clear to opacity 102, out to the right with back-in easing
// while the backdrop fades out.
#pragma once

#include <functional>

#include "engine/base/node.h"

class PopupSlide {
  public:
    static constexpr float kTime = 0.4f;
    static constexpr std::uint8_t kDimOpacity = 102;

    // The backdrop (may be null) turns black at opacity 0 and dims.
    static void slideIn(eng::Node* panel, eng::Node* backdrop);
    // `done` runs when the panel has left.
    static void slideOut(eng::Node* panel, eng::Node* backdrop, std::function<void()> done);
};
