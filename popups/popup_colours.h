// Colours of the UI theme for popups and menu screens: bytes n to n + 2 of record 2 of
// LOCALSTC_ColorInfo. A missing record gives white, logged, so a bad pack still shows.
#pragma once

#include "engine/base/math.h"

class PopupColours {
  public:
    static eng::Color3B colour(int byte);
};
