// The level-complete popup: stores the solved level, adds experience and runs the bar, grants the
// pass-level, level-up and first-finish coins, announces a newly unlocked game, shows the native
// ad, and offers next, replay, the difficulty list and a view of the solved board. The puzzle
// frame is its parent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "frame/win_root.h"
#include "popups/game_over_rules.h"

class xjqz_win_game_over : public xjqz_win_root {
  public:
    static constexpr const char* kFile = "Game_Dialog/UI_LevelClear/qz_levelClear.csb";
    static constexpr const char* kGiftBoxFile = "Game_Dialog/UI_GiftBox/qz_giftbox.csb";
    static constexpr int kNativeAdActionTag = 123;
    static constexpr int kUnlockPopupZ = 300;

    // The unlock popup of a game (xjqz_win_unlock_game after localfunc_winUnlockInitGame); the app
    // sets it. Null, or a builder that returns null, announces nothing.
    using UnlockPopupBuilder = std::function<eng::Node*(int gameId)>;
    static UnlockPopupBuilder& unlockPopupBuilder();

    static xjqz_win_game_over* create(int gameId, int difficulty, int level);
    static eng::Scene* localfunc_scene();

    bool init(int gameId, int difficulty, int level);
    void localfunc_onKJEvent(const localstc_k_j_event&) override {}
    void onExit() override;
    ~xjqz_win_game_over() override;

    void localfunc_gameOverCreateTopButton();
    void localfunc_gameOverAddTreasureAction(eng::Vec2 position);
    void localfunc_gameOverReloadPassView(eng::Node* passView);
    void localfunc_gameOverReloadCustomView(eng::Node* customView);
    void localfunc_gameOverCheckNativeAd();
    void localfunc_gameOverCheckUnlockGame();
    void localfunc_gameOverShowNextButton(float delay);
    void localfunc_gameOverUpdateLoading(float dt);
    void localfunc_gameOverAddExpCoinAction(eng::Node* target, eng::Vec2 from);

    // The frame's rating prompt hides the native ad for good.
    void clearNativeAdFlag() { nativeAdFlag_ = false; }

    // The buttons; the first accepted press of next, replay, the difficulty list or view board
    // disables the panel's buttons (restore brings them back).
    void pressNext();
    void pressReplay();
    void pressDifficultyList();
    void pressViewBoard();
    void pressContinue();
    void pressRestore();

    eng::Node* getRootNode() const { return rootNode_; }
    eng::Node* getGiftBox() const { return giftBox_; }
    bool isNativeAdFlag() const { return nativeAdFlag_; }
    float getBarPercent() const { return barPercent_; }
    // The balance on the popup's own coin widget.
    const eng::Label* getCoinLabel() const { return coinLabel; }
    bool areButtonsIn() const { return buttonsIn_; }
    const game_over_rules::RewardPlan& getPlan() const { return plan_; }
    // Named animations asked of the popup's and the gift box's timelines, in order.
    const std::vector<std::string>& getAnimationsPlayed() const { return animationsPlayed_; }
    const game_over_rules::AdRect& getNativeAdRect() const { return adRect_; }

  private:
    // Coins granted when the popup opens, shown on the popup's balance when their animation lands
    // (at the latest when the popup is left), and reported then.
    struct Grant {
        int coins = 0;
        std::string reason;
        bool landed = false;
    };
    // Stores the solve and everything it earns in one save.
    void grantSolve(bool newly, int progress, bool finishedBefore);
    int addGrant(int coins, std::string reason);
    void land(int index);
    void landAll();

    void newLevelStep();
    void replayStep();
    void levelUpSequence();
    // Next builds a level that exists in place (or leads to the difficulty screen).
    bool nextLevelOpens();
    void nextLevelDecision();
    void stopNativeAd();
    void setPanelButtonsTouch(bool on);
    void playAnimation(const std::string& name, bool giftBox);
    class xjqz_layer_root* frame() const;

    int gameId_ = 0;
    int difficulty_ = 0;
    int level_ = 0;
    eng::Node* rootNode_ = nullptr;
    eng::ActionTimeline* rootTimeline_ = nullptr;
    eng::Node* giftBox_ = nullptr;
    eng::ActionTimeline* giftTimeline_ = nullptr;
    bool nativeAdFlag_ = false;
    eng::Node* levelText_ = nullptr;
    int shownLevel_ = 0;
    eng::Node* topCoinWidget_ = nullptr;
    bool lastLevel_ = false;
    game_over_rules::AdRect adRect_;
    bool adRectSet_ = false;

    game_over_rules::RewardPlan plan_;
    float barPercent_ = 0;
    bool buttonsIn_ = false;
    bool pressed_ = false;
    eng::Vec2 rootPosition_;
    eng::ui::Button* continueButton_ = nullptr;
    eng::ui::Button* restoreButton_ = nullptr;
    std::vector<Grant> grants_;
    int passGrant_ = -1;
    int levelUpGrant_ = -1;
    int firstFinishGrant_ = -1;
    // The game the solve unlocked (saved with it), announced once; 0 when none.
    int unlockedGame_ = 0;
    int coinsShown_ = 0;
    std::vector<std::string> animationsPlayed_;
};
