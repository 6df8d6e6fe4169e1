// The rolling-ball screen (game 300): the pipe tiles with their markers, the hidden answer markers,
// the one-cell tile slide, undo, the move counter, the ball's roll along the connected pipe with
// its 4x speed-up tap, the two board frames, and the tutorial of level ids 1 and 2.
#pragma once

#include <string>

#include <cstdint>
#include <vector>

#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/slide/rollingball/rolling_board.h"

class xjqz_rolling_layer : public xjqz_layer_root {
  public:
    static constexpr int kSpeedTag = 999;
    static constexpr int kTapAreaZ = 1000;

    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_rolling_layer* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        // The lock stays on under the win: once the ball has arrived no roll is under way.
        const bool arrived = board_.connected() && rollStep_ >= board_.path().size();
        if (busy_ && !arrived) out.emplace_back("a roll is under way");
        return out;
    }

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_setSkipStste(bool on) override;
    void localfunc_LayerRoot_skipTeaching() override;
    void localfunc_LayerRoot_hideButtonCustom(bool animate) override;
    void localfunc_LayerRoot_showButtonCustom(bool animate) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    const rolling::Board& board() const { return board_; }
    const rolling::Layout& layout() const { return layout_; }
    const std::vector<eng::Sprite*>& tiles() const { return tiles_; }
    const std::vector<eng::Sprite*>& markers() const { return markers_; }
    eng::Sprite* ball() const { return ball_; }
    eng::ui::ImageView* innerFrame() const { return innerFrame_; }
    eng::ui::ImageView* outerFrame() const { return outerFrame_; }
    eng::ui::Layout* tapArea() const { return tapArea_; }
    eng::ui::Button* undoButton() const { return undo_; }
    std::vector<const eng::Node*> stepControls() const override {
        std::vector<const eng::Node*> out = xjqz_layer_root::stepControls();
        out.push_back(undo_);
        return out;
    }
    eng::Label* moveCounter() const { return counter_; }
    eng::Label* moveCaption() const { return caption_; }
    bool busy() const { return busy_; }
    bool tutorial() const { return tutorial_; }
    int tutorialStep() const { return tutorialStep_; }
    float rollSpeed() const { return rollSpeed_; }
    // Centre of a board cell in layer units.
    eng::Vec2 cellCentre(int cell) const;

  private:
    void localfunc_startRollingParseData(int id);
    void localfunc_createRollingChessBoard();
    void localfunc_RollingWipeData();
    void localfunc_moveRollingBlock(int direction);
    void localfunc_RollingBallMove();
    void localfunc_refreshRollingStep();
    void rebuild();
    // The two board frames fit the board of the level being played.
    void sizeFrames();
    void moveEnded();
    void onUndoPress();
    void undoEnded();
    void onSpeedUpTap();
    void flashMarkers();
    void stopMarkers();
    // The lesson of the teaching level: level 1 a move of tile 6 left, level 2 of tile 9 down.
    void startLesson();
    void startTutorial(int cell, int direction, bool restrict);
    void tutorialAfterMove();
    void fingerOnTile(int tileIndex, int direction);
    void fingerOnUndo();
    int tileOn(int cell) const;
    eng::Vec2 shiftOf(int direction) const;

    rolling::Level level_;
    rolling::Board board_{rolling::Level{}};
    rolling::Layout layout_;
    std::vector<eng::Sprite*> tiles_;
    std::vector<eng::Sprite*> markers_;
    eng::Sprite* ball_ = nullptr;
    eng::ui::ImageView* innerFrame_ = nullptr;
    eng::ui::ImageView* outerFrame_ = nullptr;
    eng::ui::Layout* tapArea_ = nullptr;
    eng::ui::Button* undo_ = nullptr;
    eng::Label* caption_ = nullptr;
    eng::Label* counter_ = nullptr;
    eng::Vec2 touchStart_;
    eng::Vec2 ballPosition_;
    std::size_t rollStep_ = 0;
    std::uint32_t rollingSound_ = 0;
    float rollSpeed_ = 1.0f;
    bool busy_ = false;
    bool speedUpArmed_ = false;
    bool tutorial_ = false;
    int tutorialStep_ = 0;
};
