#include "frame/bottom_bar.h"

#include "core/game_data_ctrl.h"
#include "core/settings_keys.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "frame/ad_placeholder.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"

namespace BottomBar {

namespace {

constexpr float kRowOffset = 68;
constexpr std::array<float, 5> kRowNarrow{144, 328, 513, 698, 913};
constexpr std::array<float, 5> kRowWide{268, 500, 733, 965, 1230};
constexpr eng::Size kRoundButtonSize{150, 150};
constexpr int kCaptionText = 46;

}  // namespace

Row build(eng::Node* parent, float height, const std::string& fontName, const std::string& boldFontName,
          const std::array<eng::ui::Widget::ClickCallback, kRoundButtons>& clicks) {
    xjqz_game_data_ctrl* gdc = xjqz_game_data_ctrl::getInstance();
    const eng::Size win = eng::Director::instance().getWinSize();
    Row result;
    result.bar = FrameWidgets::container({win.width, height});
    parent->addChild(result.bar, frame_z::kBottomBar);
    auto* caption = FrameWidgets::label(gdc->localfunc_gdcGetText(kCaptionText), fontName, 50);
    caption->setPosition(win.width / 2, 70);
    caption->setTextColor({FrameColours::colour(28), 255});
    result.bar->addChild(caption);
    AdPlaceholder::addBannerStandIn(result.bar, caption, fontName);

    const auto& row = gdc->getDeviceClass() == 3 ? kRowWide : kRowNarrow;
    result.y = height - kRowOffset;
    result.hintX = row[4];
    const std::array<const char*, kRoundButtons> icons{frame_files::kHomeIcon, frame_files::kPauseIcon,
                                                       frame_files::kVideoReadyIcon, frame_files::kResetIcon};
    for (std::size_t i = 0; i < kRoundButtons; ++i) {
        auto* b = FrameWidgets::button(frame_files::kRoundButton, kRoundButtonSize);
        FrameWidgets::tintOwnImages(b, FrameColours::colour(48));
        b->setCascadeOpacityEnabled(true);
        b->setTouchEnabled(true);
        b->setPosition(row[i], result.y);
        b->addClickEventListener(clicks[i]);
        auto* icon = FrameWidgets::image(icons[i], eng::ui::TextureResType::PLIST, {80, 80});
        icon->setPosition(kRoundButtonSize.width / 2, kRoundButtonSize.height / 2);
        b->addChild(icon, 1, 1);
        parent->addChild(b, frame_z::kControls);
        result.buttons[i] = b;
    }

    eng::ui::Button* video = result.buttons[2];
    auto* ad = FrameWidgets::label("AD", boldFontName, 18);
    ad->setOpacity(204);  // small text: 80 % white still reads on the button
    ad->setPosition(video->getBoundingBox().size.width / 2, 20);
    video->addChild(ad, 1);
    if (xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1) != 0 &&
        xjqz_z_x_event_helper::getInstance()->networkAvailable) {
        auto* mark =
            FrameWidgets::image(frame_files::kFirstVideoMark, eng::ui::TextureResType::PLIST, {56, 56});
        mark->setPosition(kRoundButtonSize.width / 2, kRoundButtonSize.height / 2);
        video->addChild(mark, 3, frame_tags::kFirstVideoMarkName);
    }
    return result;
}

eng::Label* addVideoBadge(eng::ui::Button* video, int left, const std::string& fontName) {
    auto* badge = FrameWidgets::image(frame_files::kVideoBadge, eng::ui::TextureResType::PLIST, {60, 60});
    badge->setCascadeOpacityEnabled(true);
    badge->setPosition(115, 115);
    FrameWidgets::tintOwnImages(badge, {247, 59, 141});
    video->addChild(badge, 2);
    auto* label = FrameWidgets::label(std::to_string(left), fontName, 40);
    label->setPosition(30, 30);
    badge->addChild(label);
    return label;
}

}  // namespace BottomBar
