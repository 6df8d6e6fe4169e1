#include "frame/ad_placeholder.h"

#include <algorithm>

#include "core/game_data_ctrl.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "services/bridge_ad.h"

namespace {

constexpr float kFrameWidth = 4;
constexpr float kBannerMargin = 12;
// The frame (bytes 28 to 30, the bottom caption's muted ink) and the panel (bytes 88 to 90, the
// popups' panel colour): the label in the frame's colour reads on the panel.
constexpr int kFrameByte = 28;
constexpr int kPanelByte = 88;

}  // namespace

eng::Node* AdPlaceholder::create(eng::Size size, const std::string& font) {
    const eng::Color3B edge = FrameColours::colour(kFrameByte);
    auto* frame = FrameWidgets::layout(size, edge, 255, false);
    frame->setName(kName);
    frame->setAnchorPoint({0.5f, 0.5f});
    const eng::Size inner{std::max(0.0f, size.width - 2 * kFrameWidth),
                          std::max(0.0f, size.height - 2 * kFrameWidth)};
    auto* panel = FrameWidgets::layout(inner, FrameColours::colour(kPanelByte), 255, false);
    panel->setPosition(kFrameWidth, kFrameWidth);
    frame->addChild(panel);
    const int textSize = static_cast<int>(std::clamp(size.height * 0.3f, 24.0f, 50.0f));
    auto* label =
        FrameWidgets::label(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(kText), font, textSize);
    label->setTextColor({edge, 255});
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label, 1);
    return frame;
}

void AdPlaceholder::addBannerStandIn(eng::Node* bar, eng::Node* caption, const std::string& font) {
    if (!bar || !xjqz_bridge_ad::localfunc_adsArePlaceholders()) return;
    const eng::Size barSize = bar->getContentSize();
    // The banner's height comes from the start-up's bar, which a screen may have resized for itself.
    auto* data = xjqz_game_data_ctrl::getInstance();
    const float banner =
        std::min(barSize.height, bannerHeight(data->getBottomBarHeight(), data->getDeviceClass()));
    if (banner <= 2 * kBannerMargin || barSize.width <= 2 * kBannerMargin) return;
    eng::Node* panel = create({barSize.width - 2 * kBannerMargin, banner - 2 * kBannerMargin}, font);
    panel->setPosition(barSize.width / 2, banner / 2);
    bar->addChild(panel, 100);
    if (caption) caption->setVisible(false);
}

float AdPlaceholder::bannerHeight(float bottomBarHeight, int deviceClass) {
    return std::max(0.0f, bottomBarHeight - (deviceClass == 3 ? 180.0f : 170.0f));
}
