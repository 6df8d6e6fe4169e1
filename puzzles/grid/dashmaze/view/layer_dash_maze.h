// The dash-maze screen (game 1300) on the puzzle frame. DashMazeGame decides every move; this layer
// turns swipes into its calls, draws its board and plays back the event timeline of each move
// (ball slides, painting, walls, turn tiles, portals, keys and locks), then the win or the stuck
// display. While a timeline plays, touches, hints and resets are refused.
#pragma once

#include <string>

#include <vector>

#include "engine/base/math.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "frame/layer_root.h"
#include "puzzles/grid/dashmaze/dash_maze_game.h"
#include "puzzles/grid/dashmaze/view/maze_dash_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class LayerDashMaze : public xjqz_layer_root {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static LayerDashMaze* create(int gameId, int difficulty, int level);
    ~LayerDashMaze() override;

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (busy_ && !game_.over()) out.emplace_back("a dash is under way");
        return out;
    }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // Reads the level into the session (the tutorial only for a layer made on its level).
    void startParseData(int levelId);
    // Draws the session's board: tiles, trails, decorations and balls.
    void createChessBoard();
    void randomShuffle();
    void wipeData();
    void createMistakeLayer();

    // For the screen's tests and scripts.
    const dashmaze::DashMazeGame& game() const { return game_; }
    bool busy() const { return busy_; }
    eng::Node* boardNode() const { return board_; }
    eng::Label* stuckLabel() const { return stuckLabel_; }
    const std::vector<MazeDashBlock*>& tiles() const { return tiles_; }
    const std::vector<eng::Sprite*>& trails() const { return trails_; }
    const std::vector<eng::Sprite*>& balls() const { return ballSprites_; }
    eng::Color3B faceColour() const { return face_; }
    eng::Color3B sideColour() const { return side_; }
    // Centre of a cell in the board node.
    eng::Vec2 cellCentre(int cell) const;

    static constexpr float kTileScale = 0.75f;
    static constexpr float kGap = 10;
    static constexpr float kCellSize = kTileScale * 200 + kGap;
    static constexpr int kActionTag = 1300;

  protected:
    LayerDashMaze() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    struct Playback {
        std::vector<dashmaze::DashPlay> plays;
        std::size_t play = 0;
        std::size_t event = 0;
        double elapsed = 0;
        bool hint = false;
    };

    void layout();
    void buildCell(int cell);
    void setPaintedLook(int cell);
    void clearDecoration(int cell);
    void showConnectors(int cell, int direction, float delay);
    void startPlayback(std::vector<dashmaze::DashPlay> plays, bool hint);
    void tickPlayback(float dt);
    void applyEvent(const dashmaze::DashEvent& event);
    void finishPlay(const dashmaze::DashPlay& play);
    void bump(int direction);
    void doShakeAction(eng::Node* node, eng::Vec2 position, float strength);
    void showStuck();
    void runAfter(float delay, std::function<void()> fn);
    void startTutorialDisplay();
    void showTeachingStep();
    eng::Vec2 worldOfCell(int cell) const;

    dashmaze::DashMazeGame game_;
    eng::Node* board_ = nullptr;
    eng::Label* stuckLabel_ = nullptr;
    std::vector<MazeDashBlock*> tiles_;
    std::vector<eng::Sprite*> trails_;
    std::vector<eng::Sprite*> ballSprites_;
    eng::Color3B empty_{255, 255, 255};  // the tile picture as drawn: a dark cell with a light rim
    eng::Color3B face_;
    eng::Color3B side_;
    eng::Vec2 origin_;
    eng::Vec2 touchStart_;
    eng::Vec2 touchEnd_;
    bool busy_ = false;
    bool firstLevel_ = true;
    Playback playback_;
};
