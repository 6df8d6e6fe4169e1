// The daily reward popup. Daily reward counts 1 to 7 show the seven-day gift: today's amount
// counts up and is claimed, optionally multiplied by a rewarded video. Counts of 8 and more show
// the turntable: one spin, and where the wheel stops decides the prize, which the turntable prize
// popup then grants.
#pragma once

#include <functional>

#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/win_root.h"
#include "popups/popup_parts.h"
#include "popups/reward_rules.h"
#include "popups/video_offer.h"

class xjqz_daily_reward_layer : public xjqz_win_root {
  public:
    static constexpr const char* kSevenDayFile = "Game_Dialog/UI_Daily_gift_7/qz_daily_gift_7.csb";
    static constexpr const char* kTurntableFile = "Game_Dialog/UI_ZhuanPan/qz_zhuanpan.csb";
    static constexpr float kStopDelay = 0.4f;
    // The frame time a close uses to run a turning wheel on to its stop.
    static constexpr float kFinishStep = 1.0f / 60;
    static constexpr int kMaxFinishSteps = 100000;

    xjqz_daily_reward_layer();
    ~xjqz_daily_reward_layer() override;

    static eng::Scene* localfunc_scene();
    bool init() override;
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    std::function<void()> getremoveDailyLayerFunc() const { return removeDailyLayerFunc_; }
    void setremoveDailyLayerFunc(std::function<void()> callback) {
        removeDailyLayerFunc_ = std::move(callback);
    }

    void localfunc_dailyCreateSevenGift();
    void localfunc_dailyCreateRotateGift();
    void localfunc_dailyUpdateTime(float dt);
    void localfunc_dailyUpdateCoinAdd(float dt);
    void localfunc_dailyStartRotate(float dt);
    // Grants the prize and takes the day, at the press.
    void localfunc_dailyAddPlayerCoin();

    // What the popup holds, for tests.
    bool isTurntable() const { return turntable_; }
    eng::Node* getRootNode() const { return root_; }
    eng::Node* getWheel() const { return wheel_; }
    const reward_rules::SpinParams& getSpinParams() const { return spin_; }
    const reward_rules::Wheel& getWheelState() const { return wheelState_; }
    int getSpinPresses() const { return spinPresses_; }
    int getTargetAmount() const { return targetAmount_; }
    int getPrizeCoins() const { return prizeCoins_; }
    bool isHintSalePrize() const { return hintSalePrize_; }
    bool isVideoWatched() const { return videoWatched_; }

  private:
    void claimSevenDay();
    void closeTurntable();
    void spin();
    void wheelStopped();
    void startCountUp();

    std::function<void()> removeDailyLayerFunc_;
    eng::Node* root_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    eng::Node* wheel_ = nullptr;
    reward_rules::SpinParams spin_;
    reward_rules::Wheel wheelState_;
    int spinPresses_ = 0;
    bool videoWatched_ = false;
    int prizeCoins_ = 0;
    bool hintSalePrize_ = false;
    int targetAmount_ = 0;
    int count_ = 1;
    eng::ui::Text* amountText_ = nullptr;
    eng::ui::Button* videoButton_ = nullptr;
    bool turntable_ = false;
    PopupParts parts_;
    VideoOffer offer_;
};
