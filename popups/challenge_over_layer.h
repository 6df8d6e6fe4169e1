// The challenge result popup: ends a solved daily challenge with 100 coins, or 100 x the video rate
// after a rewarded video, and hands the reward to its creator (the puzzle frame) through the
// removal callback, which grants it and goes home.
#pragma once

#include <functional>

#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "frame/win_root.h"
#include "popups/popup_parts.h"
#include "popups/video_offer.h"

class xjqz_challenge_over_layer : public xjqz_win_root {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_GoodJob/qz_Goodjob.csb";
    static constexpr int kReward = 100;

    xjqz_challenge_over_layer();
    ~xjqz_challenge_over_layer() override;

    static eng::Scene* localfunc_scene();
    // The content does not depend on the solved level.
    bool init(int gameId, int difficulty, int level);
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    std::function<void(int)> getremovelayerFunc() const { return removeLayerFunc_; }
    void setremovelayerFunc(std::function<void(int)> callback) { removeLayerFunc_ = std::move(callback); }

    void localfunc_cOverUpdateTime(float dt);

    int getReward() const { return reward_; }
    eng::Node* getRootNode() const { return root_; }

  private:
    void handOver(const char* sound);

    std::function<void(int)> removeLayerFunc_;
    eng::Node* root_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    eng::ui::Button* videoButton_ = nullptr;
    eng::ui::Button* claimButton_ = nullptr;
    int reward_ = kReward;
    PopupParts parts_;
    VideoOffer offer_;
};
