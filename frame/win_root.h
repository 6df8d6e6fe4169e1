// The base of every popup and menu screen: a full-window backdrop that blocks touches, the slide
// of a panel with the backdrop's dimming, the ad events and curtain, the coin widget in the
// subclass's top bar, the coin burst, a bottom bar, the bouncing count badge, a text setter and the
// reward popup after a rewarded video. A subclass calls init() first, sets `topBar` before
// localfunc_addCoinLayer and `dimBackdrop` before localfunc_actionIn.
#pragma once

#include <cstdint>
#include <string>

#include "core/z_x_event.h"
#include "engine/actions/action.h"
#include "engine/editor/action_timeline.h"
#include "engine/nodes/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "frame/coin_counter.h"
#include "frame/screen_status.h"

class xjqz_win_root : public xjqz_z_x_event, public ScreenStatus {
  public:
    xjqz_win_root();
    ~xjqz_win_root() override;

    virtual bool init();
    // The finite actions running on the screen; a screen with its own busy state adds it.
    std::vector<std::string> unsettled() const override { return runningActionsBelow(*this); }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;
    virtual void localfunc_createUILoading();
    virtual void localfunc_createUIVideo(int coins);

    void localfunc_actionIn(eng::Node* panel);
    void localfunc_actionOut(eng::Node* panel, bool remove);
    void localfunc_addCoinLayer();
    void localfunc_reloadCoin(eng::Ref* sender);
    void localfunc_showAddCoinAni(int amount, bool animate);
    void localfunc_updateCoinLabel(float dt);
    void localfunc_updateCoinSize();
    // The coin label counts up no further than `limit` while one is set (see CoinCounter).
    void limitShownCoins(std::optional<int> limit) { coinCounter_.setShownLimit(limit); }
    void localfunc_addCoinActions(eng::Node* ignored);
    void localfunc_addBottomButton();
    void localfunc_TipAction(eng::Node* node, float pause);
    eng::Node* localfunc_createTipCircle(int count, bool bounce);
    eng::ui::Text* localfunc_transformText(eng::ui::Text* text, int textId);

    // A leaving screen (slide-out running) takes no further taps; subclasses check it.
    bool isLeaving() const { return leaving_; }

    static constexpr eng::Color3B kBackdropColour{16, 16, 16};
    static constexpr int kBottomBarZ = 5;

  protected:
    std::string fontName;
    std::string boldFontName;
    eng::Label* coinLabel = nullptr;
    std::int32_t coinStep = 0;
    float topBarHeight = 0;
    float bottomBarHeight = 0;
    eng::ui::Layout* bottomBar = nullptr;
    eng::ui::ImageView* coinWidget = nullptr;
    eng::ui::Layout* backdrop = nullptr;
    bool dimBackdrop = false;
    eng::Node* topBar = nullptr;
    eng::Color3B themeColour1;
    eng::Color3B themeColour2;
    eng::ui::Layout* videoRewardBackdrop = nullptr;
    eng::Node* videoRewardNode = nullptr;
    eng::ActionTimeline* videoRewardTimeline = nullptr;

  private:
    CoinCounter coinCounter_{*this, coinLabel, coinStep};
    bool leaving_ = false;
};
