// The box-pushing screen (game 1200) on the puzzle frame. SokobanBoard holds the cells, the push rule,
// the undo history and the win; SokobanTouch turns touches into swipes and drag steps; SokobanTutorial
// gates the teaching levels. This layer draws the checkerboard, walls with their connectors, goals,
// boxes and the player, animates moves and undos, replays the stored solution as the hint, pulses
// the goals, and shows its own undo button and the tutorial's arrow and finger.
#pragma once

#include <string>

#include <vector>

#include "engine/base/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "frame/layer_root.h"
#include "puzzles/grid/sokoban/sokoban_board.h"
#include "puzzles/grid/sokoban/sokoban_input.h"
#include "puzzles/grid/sokoban/view/sokoban_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class SokobanLayer : public xjqz_layer_root {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static SokobanLayer* create(int gameId, int difficulty, int level);
    ~SokobanLayer() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_setSkipStste(bool on) override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way (a won board's lock is none).
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (isMoving_ && !board_.isSolved()) out.emplace_back("a push is under way");
        if (isReplaying_) out.emplace_back("the hint replay is under way");
        return out;
    }
    // A hint replays the level's solution move by move; a long level takes well over 5 s.
    bool playingLongStep() const override { return isReplaying_; }
    std::vector<const eng::Node*> stepControls() const override {
        std::vector<const eng::Node*> out = xjqz_layer_root::stepControls();
        out.push_back(undo_);
        return out;
    }
    // The undo button's own show and hide; the frame's finish leaves the button on screen.
    virtual void LayerRoot_hideButtonCustom(bool animated);
    virtual void LayerRoot_showButtonCustom(bool animated);

    void startParseData(int levelId);
    void createChessBoard();
    void wipeData();
    SokobanBlock* findBlock(int row, int col) const;
    void onUndoPress();
    void updateChangeSize(float dt);

    // For the screen's tests and scripts.
    const sokoban::SokobanBoard& board() const { return board_; }
    const sokoban::SokobanTutorial& tutorial() const { return tutorial_; }
    bool isMoving() const { return isMoving_; }
    SokobanBlock* playerTile() const { return player_; }
    const std::vector<SokobanBlock*>& blocks() const { return blocks_; }
    eng::ui::Button* undoButton() const { return undo_; }
    eng::Sprite* arrow() const { return arrow_; }
    eng::Vec2 cellCentre(int row, int col) const;

  protected:
    SokobanLayer() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    void rebuild();
    bool perform(const sokoban::MoveRequest& request);
    void finishMove();
    void ballMove();
    void gate(int direction);
    void applyTutorialView();
    // After a next level is built: level id 2 starts the undo lesson, any other shows the undo
    // button (this screen's own, which the frame's win does not hide).
    void undoLessonOrButton();
    void demonstrate(int direction);
    void fingerOnUndo();
    void connectWall(SokobanBlock* wall, int r, int c);
    eng::Vec2 step(int direction) const;
    static eng::Color3B colour(int k);

    sokoban::SokobanLevel level_;
    sokoban::SokobanBoard board_;
    sokoban::SokobanTouch touch_{0};
    sokoban::SokobanTutorial tutorial_{0};
    eng::Node* boardNode_ = nullptr;
    std::vector<SokobanBlock*> blocks_;
    std::vector<SokobanBlock*> boxes_;  // by the board's box index
    std::vector<eng::Sprite*> tileSprites_;
    SokobanBlock* player_ = nullptr;
    eng::ui::Button* undo_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    float scale_ = 1;
    float cell_ = 200;
    float left_ = 0;
    float bottom_ = 0;
    bool isMoving_ = false;
    bool isReplaying_ = false;
    std::size_t replayIndex_ = 0;
};
