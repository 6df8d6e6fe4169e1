// The coin widget of a top bar: the pill image with the coin icon (tag 1, found first) and the
// balance label (also tag 1, above it), shared by the puzzle frame and the popup base.
#pragma once

#include <functional>
#include <string>

#include "frame/standin/label.h"
#include "frame/standin/widget.h"

class CoinWidget {
  public:
    struct Parts {
        standin::Widget* widget = nullptr;
        standin::Label* label = nullptr;
    };
    static constexpr eng::Size kSize{260, 84};
    static constexpr float kLabelX = 106;

    // Adds the widget to `bar` at z 2, anchored at its right middle at `position`; a click runs
    // `onClick` (which may do nothing: the widget still takes the touch).
    static Parts build(eng::Node* bar, eng::Vec2 position, const std::string& font, float labelSize,
                       std::function<void()> onClick);
};
