// The bonus-word popup of the word game: the bonus words collected towards a chest of 50 coins
// (the stored count "XJ_WORD_CONNECT_BOUNS_WORD"), and the chest that opens once 50 are collected.
#pragma once

#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "frame/win_root.h"

class xjqz_word_bonus : public xjqz_win_root {
  public:
    static constexpr int kChestCoins = 50;
    static constexpr int kWordsPerChest = 50;

    // Autoreleased; none when the popup base cannot be built. Both counts are kept for callers.
    static xjqz_word_bonus* create(int foundBonus, int bonusWords);
    bool init(int foundBonus, int bonusWords);
    void localfunc_WordBonus_updateBounState();
    void localfunc_WordBonus_addTreasureAction(eng::Vec2 position);

    eng::Node* popupNode() const { return popup_; }
    eng::Node* chestNode() const { return chest_; }
    eng::ui::Layout* touchShield() const { return shield_; }
    eng::ui::Text* progressText() const { return progress_; }
    eng::ui::LoadingBar* progressBar() const { return bar_; }
    eng::ui::Button* bottomButton() const;

  private:
    void close();
    void openChest();

    eng::Node* popup_ = nullptr;
    eng::ActionTimeline* popupTimeline_ = nullptr;
    eng::ui::Text* progress_ = nullptr;
    eng::ui::LoadingBar* bar_ = nullptr;
    eng::ui::Layout* shield_ = nullptr;
    eng::Node* chest_ = nullptr;
    eng::ActionTimeline* chestTimeline_ = nullptr;
};
