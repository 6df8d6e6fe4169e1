// The look of a modal panel: a full-window backdrop that swallows touches, the panel's slide in
// from the left (back-out) while the backdrop dims to 102, and its slide out to the right
// (back-in) while the backdrop fades.
#pragma once

#include <functional>

#include "engine/ui/layout.h"

class PopupMotion {
  public:
    static constexpr float kSlideTime = 0.4f;
    static constexpr std::uint8_t kDimOpacity = 102;
    static constexpr int kSlideTag = 7001;

    // A window-sized, touch-swallowing layout of solid colour at the opacity.
    static eng::ui::Layout* backdrop(eng::Color3B colour, std::uint8_t opacity);
    // With a backdrop: it turns black at opacity 0 and dims.
    static void slideIn(eng::Node* panel, eng::ui::Layout* backdrop);
    // `done` runs when the slide has ended.
    static void slideOut(eng::Node* panel, eng::ui::Layout* backdrop, std::function<void()> done);
};
