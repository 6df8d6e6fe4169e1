// Colours of the UI theme: bytes a to a + 2 of record 2 of the colour tables, counted from the
// record's first int. A missing record gives white once logged, so a bad pack still shows.
#pragma once

#include "engine/base/math.h"

class FrameColours {
  public:
    // From LOCALSTC_ColorInfo record 2.
    static eng::Color3B colour(int byte);
    // From LOCALSTC_ModeWordColorInfo record 2.
    static eng::Color3B wordColour(int byte);
};
