/*
 * Scales the design area by the tighter axis and centres it in the window.
 */
#include "engine/base/viewport.h"

#include <algorithm>

namespace eng {

Viewport showAllViewport(Size frame, Size design) {
    Viewport v;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        v.rect = {0, 0, frame.width, frame.height};
        return v;
    }
    // Design 400x300 in a 1000x600 window gives min(2.5, 2) = 2: an 800x600 area with side bars of
    // 100.
    v.scale = std::min(frame.width / design.width, frame.height / design.height);
    float w = design.width * v.scale, h = design.height * v.scale;
    v.barX = (frame.width - w) / 2;
    v.barY = (frame.height - h) / 2;
    v.rect = {v.barX, v.barY, w, h};
    return v;
}

}  // namespace eng
