/*
 * Builds the popup from its layout and then waits for a button, both of which lead to handOver: it
 * passes reward_ to the removal callback and slides the popup out. Until then a scheduled poll and
 * the incoming events feed offer_, whose callback raises reward_ and rearranges the buttons. init
 * clears the removal callback, so the creator has to set it after init.
 */
#include "popups/challenge_over_layer.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"

namespace {

constexpr const char* kPollKey = "challenge_over_video";
constexpr const char* kOpenSound = "gmqz_sound43";
constexpr const char* kClaimFrame = "hmqz_gbl31.png";

}  // namespace

xjqz_challenge_over_layer::xjqz_challenge_over_layer() = default;
xjqz_challenge_over_layer::~xjqz_challenge_over_layer() = default;

eng::Scene* xjqz_challenge_over_layer::localfunc_scene() {
    return eng::Scene::create();
}

bool xjqz_challenge_over_layer::init(int, int, int) {
    if (!xjqz_win_root::init()) return false;
    PopupParts::play(kOpenSound);
    localfunc_addKJandler(std::string(events::kVideoReward), 1);
    dimBackdrop = true;
    removeLayerFunc_ = nullptr;
    reward_ = kReward;

    root_ = parts_.load(this, kFile, 2);
    timeline_ = eng::EditorLoader::createTimeline(kFile);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);

    parts_.tint(168, 88);
    parts_.tint(166, 92);
    parts_.setText(170, boldFontName, 547);
    parts_.setText(171, boldFontName, 549);
    parts_.setText(177, boldFontName, 41);
    if (eng::ui::Text* amount = parts_.text(175)) {
        amount->setFontName(boldFontName);
        amount->setString("+" + std::to_string(reward_));
    }
    PopupParts::turnForever(parts_.node(172));

    // Both buttons lead to the same hand-over, so closing the popup pays the reward as well.
    parts_.wireOnce(169, [this] { handOver(sounds::kClose); });
    claimButton_ = parts_.wireOnce(176, [this] { handOver(sounds::kClose); });
    if (claimButton_) {
        claimButton_->loadTextureNormal(kClaimFrame, eng::ui::TextureResType::PLIST);
        claimButton_->loadTextureDisabled(kClaimFrame, eng::ui::TextureResType::PLIST);
    }
    videoButton_ = parts_.button(178);
    offer_.build(videoButton_, parts_.text(179), {.notReadyLabel = false, .pressSound = sounds::kClose},
                 fontName, boldFontName, [this] {
                     // Worked out from kReward and not from the current reward_, so the result
                     // does not build up: at a rate of 2 it is 200 however often this runs.
                     reward_ = kReward * xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetWatchVideoRate();
                     // The claim button and its label move to x 0 together, as the video button
                     // beside them is hidden.
                     if (eng::Node* label = parts_.node(177)) label->setPositionX(0);
                     if (claimButton_) claimButton_->setPositionX(0);
                     unschedule(kPollKey);
                     if (eng::Node* label = parts_.node(179)) label->setVisible(false);
                     if (videoButton_) videoButton_->setVisible(false);
                     if (eng::ui::Text* amount = parts_.text(175)) {
                         amount->setString("+" + std::to_string(reward_));
                         PopupParts::pulse(amount);
                     }
                 });

    localfunc_actionIn(root_);
    schedule([this](float dt) { localfunc_cOverUpdateTime(dt); }, kPollKey);
    return true;
}

void xjqz_challenge_over_layer::localfunc_cOverUpdateTime(float) {
    offer_.poll();
}

void xjqz_challenge_over_layer::localfunc_onKJEvent(const localstc_k_j_event& event) {
    // The offer sees each event first; the base class gets only those it does not handle.
    if (!offer_.handle(event)) xjqz_win_root::localfunc_onKJEvent(event);
}

void xjqz_challenge_over_layer::handOver(const char* sound) {
    PopupParts::play(sound);
    offer_.close();
    if (videoButton_) videoButton_->setEnabled(false);
    unschedule(kPollKey);
    // The callback takes the player home; the popup stays until its slide-out has ended.
    eng::RefPtr<xjqz_challenge_over_layer> keep(this);
    // Without a callback nothing is paid here, and the popup just closes.
    if (removeLayerFunc_) {
        // The call goes through a copy, so the callback may replace or clear removeLayerFunc_
        // while it runs.
        auto callback = removeLayerFunc_;
        callback(reward_);
    }
    // root_ is still needed after the callback, which is why the reference above has to last until
    // here.
    localfunc_actionOut(root_, true);
}
