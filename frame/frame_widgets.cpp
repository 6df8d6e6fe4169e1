/*
 * Builds engine widgets with a given size and look, and changes the image, tint or font of
 * existing ones. The makers return nodes without a parent, so the caller has to add them to the
 * scene. Both shrinkToFit overloads feed one loop, shrinkWith, through callbacks that measure and
 * resize their kind of text.
 */
#include "frame/frame_widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/ui/scale9_sprite.h"

using eng::ui::TextureResType;

eng::ui::Layout* FrameWidgets::layout(eng::Size size, eng::Color3B colour, std::uint8_t opacity,
                                      bool swallow) {
    auto* l = eng::ui::Layout::create();
    l->setContentSize(size);
    setBackground(l, colour);
    l->setCascadeOpacityEnabled(false);
    l->setOpacity(opacity);
    // Both calls follow `swallow`: a layout that isn't meant to swallow doesn't take part in
    // touches at all.
    l->setTouchEnabled(swallow);
    l->setSwallowTouches(swallow);
    return l;
}

eng::ui::Layout* FrameWidgets::container(eng::Size size) {
    auto* l = eng::ui::Layout::create();
    l->setContentSize(size);
    return l;
}

eng::ui::Layout* FrameWidgets::backdrop() {
    return layout(eng::Director::instance().getWinSize(), eng::Color3B::BLACK, 255, true);
}

eng::ui::Button* FrameWidgets::button(const std::string& frame, eng::Size size) {
    auto* b = eng::ui::Button::create(frame, "", "", TextureResType::PLIST);
    // Has to be off for the size below to hold; a widget that adapts to its content takes the
    // texture's size instead.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(size);
    b->setTouchEnabled(true);
    return b;
}

eng::ui::ImageView* FrameWidgets::image(const std::string& name, TextureResType type, eng::Size size) {
    auto* i = eng::ui::ImageView::create(name, type);
    i->ignoreContentAdaptWithSize(false);
    i->setContentSize(size);
    return i;
}

eng::Label* FrameWidgets::label(const std::string& text, const std::string& font, int size) {
    return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel(text, font, size);
}

std::string FrameWidgets::normalImage(const eng::ui::Button* button) {
    // A null button or one without a normal renderer gives an empty string, so callers can compare
    // names without checking first.
    return button && button->getRendererNormal() ? button->getRendererNormal()->getSourceName()
                                                 : std::string();
}

std::string FrameWidgets::imageName(const eng::ui::ImageView* image) {
    return image && image->getVirtualRenderer() ? image->getVirtualRenderer()->getSourceName()
                                                : std::string();
}

void FrameWidgets::setBackground(eng::ui::Layout* layout, eng::Color3B colour) {
    layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(colour);
}

void FrameWidgets::setNormalImage(eng::ui::Button* button, const std::string& frame) {
    // Read before the load and put back after it, because a new texture can change the button's
    // size.
    const eng::Size size = button->getContentSize();
    button->loadTextureNormal(frame, TextureResType::PLIST);
    button->setContentSize(size);
}

void FrameWidgets::tintOwnImages(eng::Node* widget, eng::Color3B colour) {
    // All three state images get the tint, so the colour stays when the button is pressed or
    // disabled.
    if (auto* b = dynamic_cast<eng::ui::Button*>(widget)) {
        for (eng::Node* image : {static_cast<eng::Node*>(b->getRendererNormal()),
                                 static_cast<eng::Node*>(b->getRendererClicked()),
                                 static_cast<eng::Node*>(b->getRendererDisabled())})
            if (image) image->setColor(colour);
    } else if (auto* i = dynamic_cast<eng::ui::ImageView*>(widget); i && i->getVirtualRenderer()) {
        // An image view without a renderer doesn't reach this branch; it takes the colour on the
        // widget itself below.
        i->getVirtualRenderer()->setColor(colour);
    } else if (widget) {
        widget->setColor(colour);
    }
}

namespace {

// The shrink both kinds of text share: `width` reads the widest line at the current size, `resize`
// sets a size.
void shrinkWith(float maxWidth, float minSize, float size, const std::function<float()>& width,
                const std::function<void(float)>& resize) {
    // A limit of zero or less leaves the text as it is, and keeps the division below away from a
    // zero width.
    if (maxWidth <= 0) return;
    // Widths scale with the size; one step lands on the fit, a second corrects rounding.
    for (int step = 0; step < 2 && width() > maxWidth && size > minSize; ++step) {
        // Size 50, width 400 and limit 300 give 37.5, floored to 37, or about 296 wide. Rounding
        // down favours the fit, but at `minSize` the text may still be too wide.
        size = std::max(minSize, std::floor(size * maxWidth / width()));
        resize(size);
    }
}

float scaleOf(const eng::Node* n) {
    // A scale of zero or less counts as 1; otherwise the measured width would be zero or negative
    // and pass any limit.
    return n->getScaleX() > 0 ? n->getScaleX() : 1;
}

}  // namespace

void FrameWidgets::shrinkToFit(eng::Label* label, float maxWidth, float minSize) {
    if (!label) return;
    // The callbacks run only during this call, so the captured pointer isn't kept.
    shrinkWith(
        maxWidth, minSize, label->getSystemFontSize(),
        [label] { return label->getTextSize().width * scaleOf(label); },
        [label](float size) { label->setSystemFontSize(size); });
}

void FrameWidgets::shrinkToFit(eng::ui::Text* text, float maxWidth, float minSize) {
    if (!text) return;
    shrinkWith(
        maxWidth, minSize, text->getFontSize(),
        [text] { return text->getAutoRenderSize().width * scaleOf(text); },
        [text](float size) { text->setFontSize(size); });
}
