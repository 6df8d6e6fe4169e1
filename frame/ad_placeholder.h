// The game's stand-in for the host's ad views on a host that has none (the desktop's): a framed
// panel reading "Ad space" in the banner area and in the native ad's rectangle, so a player sees why
// the space is kept. On a phone the host lays the real ad over the same place and nothing is drawn.
#pragma once

#include <string>

#include "engine/base/node.h"

class AdPlaceholder {
  public:
    // The name of every placeholder panel.
    static constexpr const char* kName = "ad_placeholder";
    // Text "Ad space".
    static constexpr int kText = 700;

    // A framed panel of `size`, anchored at its centre, with the label in `font`.
    static eng::Node* create(eng::Size size, const std::string& font);

    // On hosts without ad views: the banner's panel along the bottom of `bar`, the bottom bar of a
    // screen, which hides `caption` as the phone's banner covers it. Nothing on other hosts.
    static void addBannerStandIn(eng::Node* bar, eng::Node* caption, const std::string& font);

    // The height of the banner area at the bottom of a bottom bar of `bottomBarHeight`: the start-up
    // sizes the bar as the banner plus 170 design units (180 on a tablet) of buttons.
    static float bannerHeight(float bottomBarHeight, int deviceClass);
};
