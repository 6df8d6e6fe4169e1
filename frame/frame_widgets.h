// The small widget makers the frame and the popup base share: solid layouts, buttons and images of
// a given size, labels in the player's language, and the image names a widget shows.
#pragma once

#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"

class FrameWidgets {
  public:
    // A solid layout; with `swallow` it takes every touch on it, so nothing below sees them.
    static eng::ui::Layout* layout(eng::Size size, eng::Color3B colour, std::uint8_t opacity, bool swallow);
    // A full-window black backdrop that swallows touches.
    static eng::ui::Layout* backdrop();
    // A button of a sheet frame, sized to `size` and touch enabled.
    static eng::ui::Button* button(const std::string& frame, eng::Size size);
    static eng::ui::ImageView* image(const std::string& name, eng::ui::TextureResType type, eng::Size size);
    static eng::Label* label(const std::string& text, const std::string& font, int size);

    static std::string normalImage(const eng::ui::Button* button);
    static std::string imageName(const eng::ui::ImageView* image);
    // A layout's solid colour and a button's normal image, for views that switch them.
    static void setBackground(eng::ui::Layout* layout, eng::Color3B colour);
    static void setNormalImage(eng::ui::Button* button, const std::string& frame);
};
