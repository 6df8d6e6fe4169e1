#include "frame/frame_widgets.h"

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/ui/scale9_sprite.h"

using eng::ui::TextureResType;

eng::ui::Layout* FrameWidgets::layout(eng::Size size, eng::Color3B colour, std::uint8_t opacity,
                                      bool swallow) {
    auto* l = eng::ui::Layout::create();
    l->setContentSize(size);
    setBackground(l, colour);
    l->setOpacity(opacity);
    l->setTouchEnabled(swallow);
    l->setSwallowTouches(swallow);
    return l;
}

eng::ui::Layout* FrameWidgets::backdrop() {
    return layout(eng::Director::instance().getWinSize(), eng::Color3B::BLACK, 255, true);
}

eng::ui::Button* FrameWidgets::button(const std::string& frame, eng::Size size) {
    auto* b = eng::ui::Button::create(frame, "", "", TextureResType::PLIST);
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
    const eng::Size size = button->getContentSize();
    button->loadTextureNormal(frame, TextureResType::PLIST);
    button->setContentSize(size);
}
