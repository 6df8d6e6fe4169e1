// The rate popup: asks the player to rate the app. A star lights the stars up to it and leads to
// the store 0.3 s later, the rate button leads there at once, the later button only closes. A plain
// engine layer: no coin widget, no in-app events.
#pragma once

#include "engine/base/layer.h"
#include "engine/ui/layout.h"
#include "popups/popup_parts.h"

class xjqz_win_rate : public eng::Layer {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_RateUs/qz_RateUs.csb";
    static constexpr int kFirstStar = 82;
    static constexpr int kLastStar = 86;
    static constexpr float kJumpDelay = 0.3f;

    xjqz_win_rate();
    ~xjqz_win_rate() override;

    bool init();
    // After 0.3 s: the store (localfunc_gdcRate), then the close.
    void localfunc_winRateJump();

    eng::Node* getRootNode() const { return root_; }

  private:
    void close();

    eng::Node* root_ = nullptr;
    eng::ui::Layout* dim_ = nullptr;
    PopupParts parts_;
};
