// The unlock popup: tells the player about one locked game. The first form (the level-complete
// popup opens it) unlocks the game at once and offers to play it; the second (a locked card on the
// home screen) shows the price and the required level and sells the game for coins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/layout.h"
#include "frame/win_root.h"

class xjqz_win_unlock_game : public xjqz_win_root {
  public:
    static constexpr const char* kNewFile = "Game_Dialog/UI_Locked_New/qz_locked_new.csb";
    static constexpr const char* kLevelFile = "Game_Dialog/UI_Locked_LV/qz_locked_lV.csb";

    xjqz_win_unlock_game();
    ~xjqz_win_unlock_game() override;

    bool localfunc_winUnlockInitGame(int gameId);
    bool localfunc_winUnlockInitLevel(int gameId);

    // Called once, with the game id, after a purchase with coins.
    void setUnlockFunc(std::function<void(int gameId)> callback) { unlockCallback_ = std::move(callback); }
    // Opens the shop of the screen below when the coins are short.
    void setOpenShopFunc(std::function<void()> openShop) { openShop_ = std::move(openShop); }

    // The home scene scrolled to a game (xjqz_layer_home::localfunc_scene); the menus register it.

    int getGameId() const { return gameId_; }
    eng::Node* getRootNode() const { return root_; }
    eng::ActionTimeline* getTimeline() const { return timeline_; }
    const std::vector<int>& getPriceList() const { return priceList_; }

  private:
    bool initBase();
    bool loadEditorFile(const char* file);
    void setText(int tag, const std::string& text);
    void tint(int tag, int byte);
    void addGameIcon(int holderTag);
    void wireButton(int tag, std::function<void()> press);
    // The first press of any button ends the popup's input.
    bool takePress();
    void actionOut();
    void buy(const std::vector<int>& priceList);

    eng::Node* root_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    int gameId_ = 0;
    std::vector<int> priceList_;
    std::function<void(int)> unlockCallback_;
    std::function<void()> openShop_;
    std::vector<eng::Node*> buttons_;
    bool pressed_ = false;
};
