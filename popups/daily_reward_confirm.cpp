/*
 * Shows one prize, lets a video raise it, and grants it as the popup leaves. init stores the prize
 * and draws it through localfunc_dailyConfirmUpdateCoinState, which the video callback calls again
 * once it has changed videoWatched_ and prizeCoins_. Both buttons end in leave, which closes the
 * offer, stops the poll, grants what those fields hold by then and slides the popup out.
 */
#include "popups/daily_reward_confirm.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "popups/reward_rules.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kPollKey = "confirm_video";
constexpr const char* kClaimFrame = "hmqz_gbl31.png";
constexpr const char* kHintSaleSound = "gmqz_sound08";
// Tags of the prize panels. All are hidden before the current one is shown, so a redraw leaves no
// earlier panel visible.
constexpr int kPanels[] = {149, 153, 156, 159};

}  // namespace

bool xjqz_daily_reward_confirm::init(bool isHintSale, int coins) {
    if (!xjqz_win_root::init()) return false;
    localfunc_addKJandler(std::string(events::kVideoReward), 1);
    dimBackdrop = true;
    hintSalePrize_ = isHintSale;
    prizeCoins_ = coins;
    videoWatched_ = false;

    root_ = parts_.load(this, kFile, 5);

    parts_.tint(139, 88);
    parts_.tint(137, 92);
    parts_.setText(142, boldFontName, 39);
    parts_.setText(144, boldFontName, 41);
    videoButton_ = parts_.button(145);
    offer_.build(videoButton_, parts_.text(146), {}, fontName, boldFontName, [this] {
        videoWatched_ = true;
        // The field itself is multiplied, so this may run only once for a prize: at a rate of 2,
        // 30 coins become 60, and a second run would make them 120.
        prizeCoins_ *= xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetWatchVideoRate();
        if (videoButton_) videoButton_->setVisible(false);
        if (claimButton_) claimButton_->setPositionX(0);
        // Redraws from the fields, so both have to be set before this call.
        localfunc_dailyConfirmUpdateCoinState();
    });
    if (videoButton_)
        videoButton_->loadTextureDisabled(VideoOffer::kButtonFrame, eng::ui::TextureResType::PLIST);
    claimButton_ = parts_.wireOnce(143, [this] { leave(sounds::kButton); });
    if (claimButton_) {
        claimButton_->loadTextureNormal(kClaimFrame, eng::ui::TextureResType::PLIST);
        claimButton_->loadTextureDisabled(kClaimFrame, eng::ui::TextureResType::PLIST);
    }
    parts_.wireOnce(141, [this] { leave(sounds::kClose); });
    PopupParts::turnForever(parts_.node(162));

    localfunc_dailyConfirmUpdateCoinState();
    localfunc_actionIn(root_);
    // The delayed action runs for coin prizes too, but then plays nothing.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
                                        if (hintSalePrize_) PopupParts::play(kHintSaleSound);
                                    })));
    schedule([this](float dt) { localfunc_dailyConfirmUpdateTime(dt); }, kPollKey);
    return true;
}

void xjqz_daily_reward_confirm::localfunc_dailyConfirmUpdateCoinState() {
    for (int tag : kPanels)
        if (eng::Node* panel = parts_.node(tag)) panel->setVisible(false);
    // Picked from the current prizeCoins_, so the choice is made anew after a video.
    const reward_rules::Panel shown = reward_rules::prizePanel(hintSalePrize_, prizeCoins_);
    if (eng::Node* panel = parts_.node(shown.panel)) panel->setVisible(true);
    if (hintSalePrize_) {
        // A hint sale has no coin figure to raise; a watched video selects text 88 instead of 48.
        parts_.setText(151, boldFontName, videoWatched_ ? 88 : 48);
        parts_.setText(150, boldFontName, 51);
        if (videoWatched_) PopupParts::pulse(parts_.node(151));
        return;
    }
    if (eng::ui::Text* amount = parts_.text(shown.amount)) {
        amount->setFontName(boldFontName);
        amount->setString(std::to_string(prizeCoins_));
        if (videoWatched_) PopupParts::pulse(amount);
    }
}

void xjqz_daily_reward_confirm::localfunc_dailyConfirmUpdateTime(float) {
    offer_.poll();
}

void xjqz_daily_reward_confirm::leave(const char* sound) {
    PopupParts::play(sound);
    PopupParts::play(sounds::kPopupClose);
    offer_.close();
    if (videoButton_) videoButton_->setEnabled(false);
    unschedule(kPollKey);
    // Granted before the slide-out starts, so the prize does not depend on that animation
    // finishing.
    localfunc_dailyConfirmAddPlayerCoin();
    localfunc_actionOut(root_, true);
}

void xjqz_daily_reward_confirm::localfunc_dailyConfirmAddPlayerCoin() {
    // The video callback has already multiplied prizeCoins_, so it is passed on as it stands;
    // applying the rate here would count the video twice.
    PopupParts::takeDailyReward(hintSalePrize_, videoWatched_, prizeCoins_, "confirm");
    if (prizeCoins_ > 0) PopupParts::coinBurstOnParent(this);
}

void xjqz_daily_reward_confirm::localfunc_onKJEvent(const localstc_k_j_event& event) {
    if (!offer_.handle(event)) xjqz_win_root::localfunc_onKJEvent(event);
}
