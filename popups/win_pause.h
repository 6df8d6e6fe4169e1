// The pause menu of a puzzle screen: the current difficulty's title and the ways out to the home,
// the level grid and the difficulty screen, resume and close. The frame is its parent.
#pragma once

#include "engine/base/scene.h"
#include "frame/win_root.h"
#include "popups/pause_rules.h"

class xjqz_win_pause : public xjqz_win_root {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_Paused/qz_Paused.csb";

    static xjqz_win_pause* create();
    static eng::Scene* localfunc_scene();

    bool init() override;
    // The base's ad events are for the running screen, not for its popups.
    void localfunc_onKJEvent(const localstc_k_j_event&) override {}

    // What a tap on the button does; the first accepted tap disables every button of the popup.
    void press(pause_rules::PauseButton button);
    eng::Node* getRootNode() const { return rootNode_; }

  private:
    eng::Node* rootNode_ = nullptr;
    bool pressed_ = false;
};
