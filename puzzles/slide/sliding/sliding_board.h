// The sliding-block play model: the blocks of one level placed in layer units, the drag of one block
// along its axis, the snap on release, the target's exit, the hint chain and the level-1 tutorial.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(level, Geometry::forBoard(level.n, w, h)); then setTeaching(teachesOn(levelId) && the
//     frame's teaching state is on). Every reset, next level and slide-in builds a new Board, so no
//     count or selection survives a rebuild.
//   - touch began: claimed = touchBegan(x, y). Touch moved: touchMoved(x, y), then place the
//     selected block's sprite at blocks()[i].x/.y; on MoveResult::TargetLeaves run the exit
//     animation and then call finishWin(). Touch ended, cancelled and the app-resume event:
//     release(); play the release sound when Release::released, place the block, and apply the
//     tutorial and hint follow-up it reports.
//   - hint: HintSearch (hr_hint_search.h) runs the search behind the wait screen; when it ends with
//     steps and the frame has paid, call showHint(steps), then draw ghosts() and put the arrow on
//     blocks()[arrowBlock()].
//   - setLocked(true/false) around slides and rebuilds refuses touches meanwhile.
#pragma once

#include <vector>

#include "puzzles/slide/sliding/sliding_level.h"
#include "puzzles/slide/sliding/sliding_types.h"

namespace sliding {

enum class MoveResult {
    None,          // nothing selected, locked, or the way is blocked
    Moved,         // the selected block's x or y changed
    TargetLeaves,  // the target has a free way out; it is no longer on the board
};

// What the arrow and ghosts do after a release while a hint chain shows.
enum class HintFollowUp {
    None,      // no chain, or the released block is not the hinted one
    Short,     // the block stopped short of its ghost: the arrow points at it again
    Advanced,  // the first ghost was reached and removed: the next ghost and arrow show
    Ended,     // the chain is over: no ghost and no arrow remain
};

struct Release {
    bool released = false;          // a block was put down (the layer plays the release sound)
    int index = -1;                 // its index in blocks()
    bool tutorialAdvanced = false;  // put down in row 0 during the tutorial: the finger goes to the target
    bool tutorialReturned = false;  // put down elsewhere during the tutorial: back where it was taken
    HintFollowUp followUp = HintFollowUp::None;
    int arrowDirection = 0;  // for Short and Advanced: the arrow's direction code
};

// Snapshot of the board for the solver: blocks in board order (element 0 is the target).
struct SolverStart {
    int n = 0;
    int goalColumn = -1;
    int goalRow = -1;
    std::vector<localstc_block_data> blocks;
};

class Board {
  public:
    Board() = default;  // an empty board: nothing to touch, no hint
    Board(const Level& level, const Geometry& geometry);
    // Whether a level runs the tutorial: level id 1 only.
    static bool teachesOn(int levelId) { return levelId == 1; }

    bool empty() const { return n_ == 0; }
    int size() const { return n_; }
    const Geometry& geometry() const { return geometry_; }
    const std::vector<Block>& blocks() const { return blocks_; }
    // Block id covering the cell, 0 when free; a block being dragged covers no cell.
    int cell(int row, int column) const;
    int goalColumn() const { return goalColumn_; }
    int goalRow() const { return goalRow_; }
    bool hasTarget() const { return !blocks_.empty(); }
    int selected() const { return selected_; }

    // Input is refused while locked, while the target leaves and after the win.
    void setLocked(bool locked) { locked_ = locked; }
    bool busy() const { return locked_ || leaving_ || won_; }
    bool leaving() const { return leaving_; }
    bool won() const { return won_; }

    // Returns whether the touch is claimed; a hit block is lifted out of the grid.
    bool touchBegan(float x, float y);
    MoveResult touchMoved(float x, float y);
    // One move event along a direction; step in layer units, positive up or right.
    MoveResult moveBlock(int direction, float step);
    Release release();
    // The exit animation is over. Returns whether the tutorial's teaching state must end.
    bool finishWin();

    // Tutorial of level id 1. On only when the board has a vertical block and the target.
    void setTeaching(bool on);
    bool teaching() const { return teaching_; }
    int tutorialSteps() const { return tutorialSteps_; }
    // Blocks the teaching finger shows: every vertical block first, then the target.
    std::vector<int> tutorialFingerBlocks() const;

    // Hint chain.
    bool canHint() const;
    SolverStart solverStart() const;
    // Builds one ghost per step at the block's position after the steps before it.
    void showHint(const std::vector<HintStep>& steps);
    const std::vector<Ghost>& ghosts() const { return ghosts_; }
    bool hintShowing() const { return !ghosts_.empty(); }
    // Index of the block that carries the arrow, -1 when none.
    int arrowBlock() const;

  private:
    bool wayOutFree(const Block& target) const;
    bool free(int row, int column) const;
    void lift(const Block& b);
    void put(Block& b, int row, int column);
    HintFollowUp followUp(const Block& released, int& direction);

    int n_ = 0;
    Geometry geometry_;
    std::vector<std::vector<int>> grid_;
    std::vector<Block> blocks_;
    int goalColumn_ = -1;
    int goalRow_ = -1;

    int selected_ = -1;
    int pickUpRow_ = 0;
    int pickUpColumn_ = 0;
    float lastX_ = 0;
    float lastY_ = 0;
    bool locked_ = false;
    bool leaving_ = false;
    bool won_ = false;

    bool teaching_ = false;
    int tutorialSteps_ = 0;

    std::vector<Ghost> ghosts_;
};

}  // namespace sliding
