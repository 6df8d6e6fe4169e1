// The water-pipe screen (game 1000) on the puzzle frame. PipeBoard holds the pieces, their rotation
// states, the water with its colour mixing, the win test, the hints and the tutorial's order; this
// layer draws the tiles and pipe pictures, turns a tapped piece a quarter turn and inspects the board
// once the turn has ended, tints the water, blinks the targets on a wrong full board, shows the
// mistake popup or its label, the finger of the first level and the slide to the next level.
#pragma once

#include <string>

#include <vector>

#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/layer_root.h"
#include "puzzles/grid/waterpipe/pipe_board.h"
#include "puzzles/grid/waterpipe/view/plumber_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class PlumberLayer : public xjqz_layer_root {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static PlumberLayer* create(int gameId, int difficulty, int level);
    ~PlumberLayer() override;

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        // A won board keeps its lock until the next board: no turn is under way.
        if (busy_ && !board_.won()) out.emplace_back("a turn is under way");
        return out;
    }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void startParseData(int levelId);
    void createChessBoard();
    void wipeData();
    PlumberBlock* findBlock(int row, int column) const;
    void inspectConnect();
    void createMistakeLayer();

    // For the screen's tests and scripts.
    const waterpipe::PipeBoard& board() const { return board_; }
    bool busy() const { return busy_; }
    const std::vector<PlumberBlock*>& pieceBlocks() const { return pieces_; }
    eng::Label* wrongLabel() const { return wrongLabel_; }
    eng::Sprite* latePicture() const { return late_; }
    eng::Node* boardFrame() const { return frame_; }
    eng::Node* mistakeLayer() const { return mistake_; }
    static eng::Color3B codeTint(int code);
    static eng::Color3B tableColour(int k);

  protected:
    PlumberLayer() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    // The pieces, the empty cells and the frame: what slides to the next level.
    std::vector<eng::Node*> boardNodes() const;
    void buildFrame();
    void paintWater();
    void setAngles(PlumberBlock* block, int state);
    void fingerAt(int piece);

    waterpipe::PipeLevel level_;
    waterpipe::PipeBoard board_;
    std::vector<PlumberBlock*> pieces_;
    std::vector<PlumberBlock*> empties_;
    eng::ui::Scale9Sprite* frame_ = nullptr;
    eng::Sprite* late_ = nullptr;
    eng::Label* wrongLabel_ = nullptr;
    eng::Node* mistake_ = nullptr;
    float cell_ = 0;
    float scale_ = 1;
    eng::Vec2 origin_;
    bool busy_ = false;
    bool tutorial_ = false;
};
