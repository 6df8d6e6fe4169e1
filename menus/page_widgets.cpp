/*
 * Assembles the shared title bar and round button from frame widgets and sheet pictures. titleBar
 * attaches its bar to the page at once, while roundButton returns a loose button that the caller
 * must place, add and give a listener.
 */
#include "menus/page_widgets.h"

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"

float PageWidgets::barMiddle(float height) {
    // Class 2 uses a fixed 75 whatever the height: in a 210 bar that is below the middle at 105.
    return xjqz_game_data_ctrl::getInstance()->getDeviceClass() == 2 ? 75 : height / 2;
}

PageWidgets::TitleBar PageWidgets::titleBar(eng::Node* page, int z, float height, eng::Color3B fill,
                                            std::optional<eng::Color3B> lineColour, int titleText,
                                            const std::string& boldFont, int titleSize) {
    auto* data = xjqz_game_data_ctrl::getInstance();
    const eng::Size win = eng::Director::instance().getWinSize();
    TitleBar t;
    t.bar = FrameWidgets::layout({win.width, height}, fill, 255, false);
    t.bar->setPosition(0, win.height - height);
    page->addChild(t.bar, z);
    eng::ui::Layout* strip = lineColour ? FrameWidgets::layout({win.width, 3}, *lineColour, 255, false)
                                        : FrameWidgets::container({win.width, 3});
    // The strip's origin lies 3 under the bar's, and the title is its child. In a 130 bar the
    // title's y of 65 is therefore 62 measured in the bar.
    strip->setPosition(0, -3);
    t.bar->addChild(strip);
    t.title = data->localfunc_gdcGetLocaleLabel(data->localfunc_gdcGetText(titleText), boldFont, titleSize);
    t.title->setColor(FrameColours::colour(72));
    t.title->setPosition(win.width / 2, barMiddle(height));
    strip->addChild(t.title);
    return t;
}

eng::ui::ImageView* PageWidgets::roundButton(const std::string& icon, eng::Color3B tint) {
    // Both pictures are looked up by frame name, so their sheets must be loaded before this call.
    auto* button = eng::ui::ImageView::create("hmqz_gbl10.png", eng::ui::TextureResType::PLIST);
    if (button->getVirtualRenderer()) button->getVirtualRenderer()->setColor(tint);
    const eng::Size s = button->getContentSize();
    auto* glyph = eng::Sprite::createWithSpriteFrameName(icon);
    glyph->setPosition(s.width / 2, s.height / 2);
    button->addChild(glyph, 1);
    // Needed for the click listener that callers add.
    button->setTouchEnabled(true);
    return button;
}
