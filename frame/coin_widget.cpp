/*
 * Builds the coin pill on a bar and hands back the widget and its label. The label takes the
 * balance once, at build time; later changes have to be written through the returned pointer.
 */
#include "frame/coin_widget.h"

#include "core/game_data_ctrl.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"

CoinWidget::Parts CoinWidget::build(eng::Node* bar, eng::Vec2 position, const std::string& font,
                                    float labelSize, std::function<void()> onClick) {
    Parts parts;
    parts.widget = standin::Widget::create(frame_files::kCoinWidget);
    parts.widget->setContentSize(kSize);
    // With the anchor at the right middle the pill extends leftwards: placed at x = 700 it covers
    // 440 to 700.
    parts.widget->setAnchorPoint({1, 0.5f});
    parts.widget->setPosition(position);
    parts.widget->setTouchEnabled(true);
    // Lets a fade of the pill carry its icon and label along.
    parts.widget->setCascadeOpacityEnabled(true);
    parts.widget->setClickHandler(std::move(onClick));
    bar->addChild(parts.widget, 2);

    const float midY = parts.widget->getBoundingBox().size.height / 2;
    auto* icon = standin::Widget::create(frame_files::kCoinIcon);
    icon->setContentSize({84, 84});
    icon->setPosition(0, midY);
    parts.widget->addChild(icon, 2, frame_tags::kCoinIcon);

    parts.label = standin::Label::create(
        std::to_string(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin()), font, labelSize);
    parts.label->setColor(FrameColours::colour(8));
    parts.label->setTextColor({FrameColours::colour(8), 255});
    parts.label->setPosition(kLabelX, midY);
    // Shares the icon's tag; the icon stays the first match because it is added earlier and at a
    // lower z.
    parts.widget->addChild(parts.label, 3, frame_tags::kCoinIcon);
    return parts;
}
