// Pieces the home's pages and the feedback screen share: the title bar along the window's top and
// the round tinted button with a white glyph.
#pragma once

#include <optional>
#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"

class PageWidgets {
  public:
    struct TitleBar {
        eng::ui::Layout* bar = nullptr;
        eng::Label* title = nullptr;
    };
    // A bar of the window's width and `height` at the window's top, filled with `fill`, added to
    // `page` at `z`; under its bottom edge a 3-unit strip (of `lineColour`, or clear) holds the title
    // of the text id, centred at half the bar's height (at 75 on the tall phone).
    static TitleBar titleBar(eng::Node* page, int z, float height, eng::Color3B fill,
                             std::optional<eng::Color3B> lineColour, int titleText,
                             const std::string& boldFont, int titleSize);
    // The round button "hmqz_gbl10.png" tinted `tint` with the white glyph frame `icon` at its
    // centre; the tint colours the round only.
    static eng::ui::ImageView* roundButton(const std::string& icon, eng::Color3B tint);
    // The y of the bar's centre line where its buttons sit.
    static float barMiddle(float height);
};
