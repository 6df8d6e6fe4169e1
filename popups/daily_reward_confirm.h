// The turntable prize popup: shows where the daily turntable stopped (a hint sale or 30 to 100
// coins), offers to multiply it with a rewarded video, and grants it with either button; that
// also takes the day's daily reward.
#pragma once

#include "engine/ui/button.h"
#include "frame/win_root.h"
#include "popups/popup_parts.h"
#include "popups/video_offer.h"

class xjqz_daily_reward_confirm : public xjqz_win_root {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_ZhuanPan2/qz_zhuanpan2.csb";

    bool init(bool isHintSale, int coins);
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    // Shows the panel of the current prize; with a watched video its amount pulses.
    void localfunc_dailyConfirmUpdateCoinState();
    void localfunc_dailyConfirmUpdateTime(float dt);
    // Grants the prize and takes the day, at the press.
    void localfunc_dailyConfirmAddPlayerCoin();

    eng::Node* getRootNode() const { return root_; }
    int getPrizeCoins() const { return prizeCoins_; }
    bool isHintSalePrize() const { return hintSalePrize_; }
    bool isVideoWatched() const { return videoWatched_; }

  private:
    void leave(const char* sound);

    eng::Node* root_ = nullptr;
    bool hintSalePrize_ = false;
    int prizeCoins_ = 0;
    bool videoWatched_ = false;
    eng::ui::Button* claimButton_ = nullptr;
    eng::ui::Button* videoButton_ = nullptr;
    PopupParts parts_;
    VideoOffer offer_;
};
