// The frame of every puzzle screen: background, top bar (title, coins), bottom bar (home, pause,
// video, reset, hint), share and skip buttons, hint payment, rewarded videos, the finish with its
// level advance and save, the teaching state and the scene change. A puzzle layer derives from it,
// runs localfunc_LayerRoot_initWithId first in its own init, and overrides operations 2 to 14.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/z_x_event.h"
#include "engine/actions/action.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "frame/bottom_bar.h"
#include "frame/coin_counter.h"
#include "frame/scene_animation.h"
#include "frame/screen_status.h"

class xjqz_layer_root : public xjqz_z_x_event, public ScreenStatus {
  public:
    // Where a screen goes when it is left through localfunc_LayerRoot_showChangeSceneAni.
    enum class ETYPEQZ_SCENE_DATA { Home = 1, Levels = 3, Difficultys = 4, NoChange = 5 };

    xjqz_layer_root();
    ~xjqz_layer_root() override;

    virtual bool init();
    // The finite actions running on the screen but the idle motion of the teaching finger's demo
    // and of the hint button's reminder; a screen with its own busy state adds it.
    std::vector<std::string> unsettled() const override {
        return runningActionsBelow(*this, {teachingFinger, hintNode});
    }
    // The bottom bar's reset and the hint button; a screen with an undo adds it.
    std::vector<const eng::Node*> stepControls() const override { return {resetButton, hintButton}; }
    // 1
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;
    // 2 to 14: the puzzle's overrides.
    virtual void localfunc_LayerRoot_nextLevelPrepare() {}
    virtual void localfunc_LayerRoot_pushNewLevelDataAction() {}
    virtual void localfunc_LayerRoot_resetLevel() {}
    virtual void localfunc_LayerRoot_useHint() {}
    virtual void localfunc_LayerRoot_checkVideoBtnState(bool ready);
    virtual void localfunc_LayerRoot_setSkipStste(bool on);
    virtual void localfunc_LayerRoot_skipTeaching() {}
    virtual void localfunc_LayerRoot_hideButtonCustom(bool /*animate*/) {}
    virtual void localfunc_LayerRoot_showButtonCustom(bool /*animate*/) {}
    virtual void localfunc_LayerRoot_hideButtonBottom(bool animate);
    virtual void localfunc_LayerRoot_showButtonBottom(bool animate);
    virtual void localfunc_LayerRoot_hideButtonShareAndCoin();
    virtual void localfunc_LayerRoot_showButtonShareAndCoin();

    // Set-up and position.
    bool localfunc_LayerRoot_initWithId(int gameId, int difficulty, int level);
    void localfunc_LayerRoot_refreshLevelData();
    void localfunc_LayerRoot_saveLevel();
    void localfunc_LayerRoot_resetGameData();
    void localfunc_LayerRoot_refreshLevelString();

    // Bars and coins.
    void localfunc_LayerRoot_createTopButton();
    void localfunc_LayerRoot_addBottomButton();
    void localfunc_LayerRoot_reloadCoin(eng::Ref* sender);
    void localfunc_LayerRoot_showAddCoinAni(int amount, bool animate);
    void localfunc_LayerRoot_updateCoinLabel(float dt);
    void localfunc_LayerRoot_updateCoinSize();
    void localfunc_LayerRoot_addCoinActions(eng::Node* target);

    // Hints, videos and the shop.
    bool localfunc_LayerRoot_canUseHint();
    void localfunc_LayerRoot_createShopLayer();
    void localfunc_LayerRoot_checkHintSecond(float dt);
    void localfunc_LayerRoot_setHintState(bool on);
    void localfunc_LayerRoot_checkVideo(float dt);
    void localfunc_LayerRoot_createVideoFreeUI();
    void localfunc_LayerRoot_createUIVideo();

    // Finish. A lesson still on ends first (localfunc_LayerRoot_setSkipStste(false)).
    void localfunc_LayerRoot_gameFinish(float delay);
    void localfunc_LayerRoot_showGameWinLayer(bool difficultyFinished);
    void localfunc_LayerRoot_showChallengeOverLayer();
    void localfunc_LayerRoot_addFixedCoin(int coins);

    // Teaching, reset, share, curtain and scene change.
    void localfunc_LayerRoot_createTeachingFinger();
    eng::FiniteTimeAction* localfunc_LayerRoot_playFingerAni(int order);
    // Stops the teaching finger and takes it off the screen (nothing when there is none).
    void removeTeachingFinger();
    // Stores the teaching state and shows the share button or the skip button and caption for it;
    // false when the state already was `on`. The screens' own skip-state overrides build on it.
    bool switchTeachingState(bool on);
    // The teaching finger's demo, repeated until stopped: show at `from` (in the finger's parent),
    // press, wait 0.8 s, run `move`, lift, wait 0.8 s, hide, wait 0.5 s. Replaces what the finger
    // was running; nothing without a finger.
    void runFingerDemo(eng::Vec2 from, eng::FiniteTimeAction* move);
    // The finger's tap demonstration, repeated for ever, for the finger to run (null without a
    // finger): shown at `at`, press, 1.55 s, lift, 0.8 s, hidden 0.5 s.
    eng::ActionInterval* fingerTapLoop(eng::Vec2 at);
    // Replaces what the finger runs by fingerTapLoop(at), started after `wait` seconds (a loop for
    // ever cannot stand inside a sequence, so the wait starts it when it ends). Nothing without a
    // finger.
    void runFingerTapDemo(eng::Vec2 at, float wait);
    void localfunc_LayerRoot_createUIRefresh();
    void localfunc_LayerRoot_shareFriend();
    void localfunc_LayerRoot_createUILoading();
    void localfunc_LayerRoot_showChangeSceneAni(bool cover, ETYPEQZ_SCENE_DATA target, int, bool,
                                                const std::string&);

    // Button presses (also what a tap on the widget runs).
    void onVideoButtonPress();
    void onResetButtonPress();
    void onPauseButtonPress();

    // The position the screen plays (after a win: the level that next builds in place).
    int getDifficulty() const { return difficulty; }
    int getLevel() const { return level; }

    // The frame's own pieces, for the runner, the explorer and the tests to look at.
    eng::Label* getCoinLabel() const { return coinLabel; }
    std::int32_t getCoinStep() const { return coinStep; }
    eng::ui::Button* getHomeButton() const { return homeButton; }
    eng::ui::Button* getPauseButton() const { return pauseButton; }
    eng::ui::Button* getVideoButton() const { return videoButton; }
    eng::ui::Button* getResetButton() const { return resetButton; }
    eng::ui::Button* getHintButton() const { return hintButton; }
    eng::ActionTimeline* getHintTimeline() const { return hintTimeline; }
    eng::Label* getVideoCountLabel() const { return videoCountLabel; }
    // The first-time video window and the video reward popup while they show (null otherwise).
    eng::Node* getVideoInfoNode() const { return videoInfoNode; }
    eng::Node* getVideoRewardNode() const { return videoRewardNode; }
    eng::Label* getTeachingCaption() const { return teachingCaption; }
    // The position played before the last win moved it on (what a replay goes back to).
    int getSavedDifficulty() const { return savedDifficulty; }
    int getSavedLevel() const { return savedLevel; }
    xjqz_scene_animation* getSceneAnimation() const { return sceneAnimation; }

    static constexpr float kFinishPopupCheckDelay = 0.4f;
    static constexpr float kChallengeHomeDelay = 0.6f;

  protected:
    // The layer's touch handlers, wired to one swallowing listener at the layer's scene-graph
    // priority. Unset handlers are left out (an unset cancel is not delivered).
    struct TouchHandlers {
        std::function<bool(eng::Touch*, eng::Event*)> began;
        std::function<void(eng::Touch*, eng::Event*)> moved;
        std::function<void(eng::Touch*, eng::Event*)> ended;
        std::function<void(eng::Touch*, eng::Event*)> cancelled;
    };
    eng::EventListenerTouchOneByOne* listenToTouches(TouchHandlers handlers);
    // What follows a built board, at the start, the next level and the slide: its `lesson` when the
    // level teaches, otherwise the screen's own controls fade in.
    void boardBuilt(bool teaches, const std::function<void()>& lesson);

    std::string fontName;
    std::string boldFontName;
    eng::ui::Layout* bottomBar = nullptr;
    eng::Label* titleLabel = nullptr;
    eng::ui::ImageView* coinWidget = nullptr;
    bool teachingState = false;
    eng::ui::Button* shareButton = nullptr;
    eng::ui::Button* skipButton = nullptr;
    eng::Node* hintNode = nullptr;
    float topBarHeight = 0;
    float bottomBarHeight = 0;
    eng::Sprite* teachingFinger = nullptr;
    bool isChallenge = false;
    std::int32_t gameId = 0;
    std::int32_t difficulty = 0;
    std::int32_t level = 0;
    std::int32_t levelId = 0;
    eng::ui::Layout* background = nullptr;

  private:
    eng::Label* coinLabel = nullptr;
    std::int32_t coinStep = 0;
    eng::ui::Button* homeButton = nullptr;
    eng::ui::Button* pauseButton = nullptr;
    eng::ui::Button* videoButton = nullptr;
    eng::ui::Button* resetButton = nullptr;
    eng::ui::Button* hintButton = nullptr;
    eng::ActionTimeline* hintTimeline = nullptr;
    eng::Label* videoCountLabel = nullptr;
    eng::Node* videoInfoNode = nullptr;
    eng::Node* videoRewardNode = nullptr;
    eng::Label* teachingCaption = nullptr;
    std::int32_t savedDifficulty = 0;
    std::int32_t savedLevel = 0;
    xjqz_scene_animation* sceneAnimation = nullptr;
    // The first-time video window and the video reward popup while they show.
    eng::ui::Layout* videoInfoBackdrop = nullptr;
    eng::ActionTimeline* videoInfoTimeline = nullptr;
    eng::ui::Layout* videoRewardBackdrop = nullptr;
    eng::ActionTimeline* videoRewardTimeline = nullptr;

    void buildShareSkipAndCaption();
    void buildHintNode(float y, float x);
    // A screen that is being left takes no further taps on its controls.
    eng::ui::Widget::ClickCallback whileStaying(std::function<void()> handler);

    CoinCounter coinCounter_{*this, coinLabel, coinStep};
    // The bottom bar's state on the fields above; the video icon goes through its overridable slot.
    BottomBar::State bar_{*this,
                          {videoButton,
                           videoCountLabel,
                           hintButton,
                           hintNode,
                           hintTimeline,
                           {videoInfoBackdrop, videoInfoNode, videoInfoTimeline},
                           {videoRewardBackdrop, videoRewardNode, videoRewardTimeline}},
                          [this](bool ready) { localfunc_LayerRoot_checkVideoBtnState(ready); }};
    // A win is being finished; a second gameFinish before the next level is ignored.
    bool finishing_ = false;
    bool leaving_ = false;
    // The frame asked the host for a video (its button or first-time popup) and waits for its end.
    bool videoAsked_ = false;
};

// A puzzle layer made and initialised with init(gameId, difficulty, level); null when init fails.
template <class Layer>
Layer* createPuzzleLayer(int gameId, int difficulty, int level) {
    auto* layer = new Layer();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The scene of a puzzle screen: the layer of createPuzzleLayer in a new scene.
template <class Layer>
eng::Scene* puzzleScene(int gameId, int difficulty, int level) {
    return eng::Scene::createWith(createPuzzleLayer<Layer>(gameId, difficulty, level));
}
