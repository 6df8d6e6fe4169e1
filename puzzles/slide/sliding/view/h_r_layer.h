// The sliding-block screen (game 900) on the puzzle frame. sliding::Board decides every drag, release,
// exit and hint step; this layer turns touches into its calls, places the block sprites where the
// board says, runs the exit and level slides, and shows the hint: the wait screen first, the search
// on the frames after (sliding::HintSearch), then the ghosts and the arrow, paid only when there is one.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/base/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_hint_search.h"
#include "puzzles/slide/sliding/view/h_r_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class xjqz_h_r_layer : public xjqz_layer_root {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_h_r_layer* create(int gameId, int difficulty, int level);
    ~xjqz_h_r_layer() override;

    void localfunc_onKJEvent(const localstc_k_j_event& event) override;
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void localfunc_HRStartParseData(int levelId);
    void localfunc_HRCreateChessBoard();
    void localfunc_HRLetGoBlock();
    void localfunc_HRCreateWaitUI();
    void localfunc_HRWipeData();

    // For the screen's tests and scripts.
    const sliding::Board& board() const { return board_; }
    const std::vector<xjqz_h_r_block*>& blocks() const { return blocks_; }
    const std::vector<xjqz_h_r_block*>& ghosts() const { return ghosts_; }
    eng::Sprite* arrow() const { return arrow_.get(); }
    eng::Sprite* exitMark() const { return exitMark_; }
    eng::Node* waitScreen() const { return waitScreen_; }
    bool searching() const { return search_.active(); }

    static constexpr int kActionTag = 900;

  protected:
    xjqz_h_r_layer() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    void buildBoard();
    void syncBlock(int index);
    void drawHint(int arrowDirection);
    void pointArrow(xjqz_h_r_block* block, int direction);
    void parkArrow();
    void removeWaitScreen();
    void targetLeaves();
    void placeExitMark(float yOffset);
    void startFingers();
    void fingerOnTarget();
    void removeFingers();
    void tickHint(float dt);

    sliding::Level level_;
    sliding::Board board_;
    sliding::HintSearch search_;
    std::vector<xjqz_h_r_block*> blocks_;
    std::vector<xjqz_h_r_block*> ghosts_;
    eng::RefPtr<eng::Sprite> arrow_;
    eng::ui::ImageView* backing_ = nullptr;
    eng::ui::ImageView* frame_ = nullptr;
    eng::Sprite* exitMark_ = nullptr;
    eng::ui::Layout* waitScreen_ = nullptr;
    std::vector<eng::Node*> fingers_;
};
