// The small widget makers the frame and the popup base share: solid layouts, buttons and images of
// a given size, labels in the player's language, and the image names a widget shows.
#pragma once

#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

class FrameWidgets {
  public:
    // A solid layout; with `swallow` it takes every touch on it, so nothing below sees them. Its
    // opacity (and a fade of it) dims only its own colour, never what it holds.
    static eng::ui::Layout* layout(eng::Size size, eng::Color3B colour, std::uint8_t opacity, bool swallow);
    // A layout without a background, to hold and place other nodes.
    static eng::ui::Layout* container(eng::Size size);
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
    // Shrinks a text's font, never below `minSize`, until its widest line fits `maxWidth` design units
    // in its parent (its scale counted); a text that fits keeps its size.
    static void shrinkToFit(eng::Label* label, float maxWidth, float minSize = kMinTextSize);
    static void shrinkToFit(eng::ui::Text* text, float maxWidth, float minSize = kMinTextSize);
    static constexpr float kMinTextSize = 24;
    // Tints what a widget draws itself (a button's images, an image view's picture) and not what it
    // holds, so a white icon or caption on a tinted button keeps its own colour. Other nodes take the
    // colour as usual.
    static void tintOwnImages(eng::Node* widget, eng::Color3B colour);
};
