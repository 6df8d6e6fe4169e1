/*
 * Runs a rewarded-video offer from button press to reward. build stores the button and callback,
 * and poll keeps the button's look in step with whether a video can play. press either asks the
 * host for a video or shows a message, and handle later matches the host's event to that request.
 * The asked, rewarded and closed flags link the two halves, which may lie far apart in time.
 */
#include "popups/video_offer.h"

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "engine/platform/device_language.h"
#include "engine/platform/message_box.h"
#include "frame/frame_colours.h"
#include "popups/popup_parts.h"
#include "popups/reward_rules.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kRefused = "gmqz_sound04";

void alert(const std::string& title) {
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kAdsNo, true);
    eng::messageBox().show("", title);
}

// Needs both network and a loaded video; poll uses this test, while press passes the two facts on
// separately to choose its message.
bool videoPlayable() {
    return xjqz_z_x_event_helper::getInstance()->networkAvailable && xjqz_bridge_ad::localfunc_isVideoReady();
}

}  // namespace

void VideoOffer::build(eng::ui::Button* button, eng::ui::Text* label, Options options,
                       const std::string& font, const std::string& boldFont, std::function<void()> rewarded) {
    button_ = button;
    options_ = options;
    onReward_ = std::move(rewarded);
    // Reset so that a reward from an earlier build cannot block or pay the new offer.
    asked_ = false;
    rewarded_ = false;
    closed_ = false;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    if (label) {
        label->setFontName(boldFont);
        label->setString(gdc->localfunc_gdcGetWatchVideoText());
    }
    // A missing button leaves the label filled and the callback stored, but no press is wired.
    if (!button_) return;
    if (options_.notReadyLabel) {
        eng::Label* notReady =
            gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kNotReadyText), font, 40);
        notReady->setColor(FrameColours::colour(220));
        // Centred 10 units right of the middle and 18 below the button's lower edge, as a child
        // that moves with it.
        notReady->setPosition(button_->getContentSize().width / 2 + 10, -18);
        button_->addChild(notReady, 1, kNotReadyLabelTag);
    }
    button_->loadTextureNormal(kButtonFrame, eng::ui::TextureResType::PLIST);
    // The listener holds a pointer to this offer, which must therefore outlive the button's
    // presses.
    button_->addClickEventListener([this](eng::Ref*) { press(); });
}

void VideoOffer::poll() {
    if (!button_) return;
    const bool playable = videoPlayable();
    if (playable) button_->loadTextureNormal(kButtonFrame, eng::ui::TextureResType::PLIST);
    if (!options_.notReadyLabel) return;
    if (eng::Node* notReady = button_->getChildByTag(kNotReadyLabelTag)) notReady->setVisible(!playable);
}

void VideoOffer::press() {
    // A press after an unanswered request is still accepted and asks again; the reward is paid
    // once all the same.
    if (closed_ || rewarded_) return;
    if (options_.pressSound) PopupParts::play(options_.pressSound);
    const auto outcome =
        reward_rules::videoPress(options_.readyOnly, xjqz_z_x_event_helper::getInstance()->networkAvailable,
                                 xjqz_bridge_ad::localfunc_isVideoReady());
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    switch (outcome) {
        case reward_rules::VideoPress::ShowVideo:
            PopupParts::play(sounds::kButton);
            // Set before the host is called, so a reward event that arrives during the call is
            // counted.
            asked_ = true;
            xjqz_bridge_ad::localfunc_showVideo();
            break;
        case reward_rules::VideoPress::NoNetwork:
        case reward_rules::VideoPress::NotReadyText509:
            PopupParts::play(kRefused);
            alert(gdc->localfunc_gdcGetText(kNoVideoText));
            break;
        case reward_rules::VideoPress::NotReady:
            PopupParts::play(kRefused);
            alert(eng::deviceLanguage() == eng::Language::Chinese ? "视频准备中,请稍候"
                                                                  : "Video will be available soon");
            break;
    }
}

bool VideoOffer::handle(const localstc_k_j_event& event) {
    if (event.name != events::kVideoReward) return false;
    // The event is still reported as consumed when it pays nothing.
    if (closed_ || !asked_ || rewarded_) return true;
    // Set before the callback runs, so a second event raised from inside it cannot pay again.
    rewarded_ = true;
    if (onReward_) onReward_();
    return true;
}
