// Where the design area lands in the window under the show-all policy: a uniform scale that fits it
// whole, centred, with letter-box bars on the two sides that are left over.
#pragma once

#include "engine/base/math.h"

namespace eng {

struct Viewport {
    float scale = 1;
    Rect rect;       // the design area in window pixels
    float barX = 0;  // width of each left/right bar
    float barY = 0;  // height of each top/bottom bar
};

// A zero or negative size gives the whole frame at scale 1.
Viewport showAllViewport(Size frameSize, Size designSize);

}  // namespace eng
