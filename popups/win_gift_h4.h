// The cup gift behind the home's treasure chest: three cups show 20, 50 and 70 coins in random
// order, gather, return and wobble; the player picks one, it opens on the prize (always the amount
// the first cup showed), a rewarded video can multiply it, and the claim grants it and restarts
// the chest's four-hour wait.
#pragma once

#include <vector>

#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/win_root.h"
#include "popups/popup_parts.h"
#include "popups/video_offer.h"

class xjqz_win_gift_h4 : public xjqz_win_root {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_Cup/qz_cup.csb";
    static constexpr const char* kCupFile = "Game_Dialog/UI_GiftBox/qz_giftbox.csb";
    static constexpr int kWobbleTag = 10;
    static constexpr int kCupCount = 3;

    xjqz_win_gift_h4();
    ~xjqz_win_gift_h4() override;

    static eng::Scene* localfunc_scene();
    bool init() override;
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    void localfunc_winGiftStartChangeCup(float dt);
    void localfunc_winGiftChooseCup(eng::Node* cup, eng::ActionTimeline* timeline, int cupNumber);
    // Grants the prize at the claim and restarts the chest's timer.
    void localfunc_winGiftAddPlayerCoin();
    void localfunc_winGiftUpdateTime(float dt);

    eng::Node* getRootNode() const { return root_; }
    const std::vector<eng::Node*>& getCups() const { return cups_; }
    const std::vector<int>& getPrizes() const { return prizes_; }
    int getPrize() const { return prize_; }

  private:
    void pick(int index);
    void claim();

    std::vector<eng::Node*> cups_;
    std::vector<eng::ActionTimeline*> cupTimelines_;
    std::vector<int> prizes_;
    int prize_ = 0;
    eng::Node* root_ = nullptr;
    eng::ui::Button* claimButton_ = nullptr;
    eng::ui::Button* videoButton_ = nullptr;
    eng::ui::Text* prizeLabel_ = nullptr;
    bool picked_ = false;
    PopupParts parts_;
    VideoOffer offer_;
};
