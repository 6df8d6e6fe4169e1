// The box-dropping play model: the grid of one level, the swipe that swaps a box with a neighbour,
// gravity and the vanishing of runs, the move count, the evaluation that ends a level, and the hint
// walk-through of the stored solution.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(parseLevel(record string, levelId)) and colours = drawColours(level.groups, random) on
//     every level read; a reset keeps both. Place an image on every cell whose value() is not 0.
//   - touch began: claim the touch when touchBegan(cell) (cell from Geometry::cellAt).
//   - touch moved and ended: r = swipe(cell). On Refused bump the box; on Swapped move the two
//     images, then play r.rounds in order (falls, then the cleared cells vanish); when they are
//     done call settle() and act on its Evaluation (popup, reset timer, next hint marker, win).
//     While the animations run busy() is on and touches are refused.
//   - hint button or tutorial: startHint(); show a marker on hintStep() while it has a value.
//   - reset (button, popup, lost-level timer, also during a cycle): stop the cycle's animations,
//     reset(), then rebuild the images.
#pragma once

#include <optional>
#include <vector>

#include "puzzles/slide/boxdrop/box_level.h"

namespace boxdrop {

enum class Evaluation {
    PlayOn = 0,
    OutOfMoves = 1,
    Won = 2,
    Stuck = 3,  // some group has one or two boxes left; stuckGroup() names the lowest
};

enum class SwipeKind {
    None,     // nothing happened; the touch stays active
    Refused,  // an upward move into an empty cell: the box bumps, the move is counted
    Swapped,  // the two cells exchanged; rounds hold the cycle that followed
};

struct Fall {
    Cell from;
    Cell to;
};

// One pass of the cycle: the boxes that fell, then the cells whose runs vanished after the fall.
struct Round {
    std::vector<Fall> falls;
    std::vector<Cell> cleared;
};

struct SwipeResult {
    SwipeKind kind = SwipeKind::None;
    Cell from;
    Cell to;
    std::vector<Round> rounds;  // the last round clears nothing
    bool hintStepTaken = false;
};

// The count label's style for a number of moves used against the limit.
enum class CountColour { Normal, Amber, Red, Unchanged };
struct CountStyle {
    CountColour colour = CountColour::Normal;
    bool pulse = false;
};
CountStyle countStyle(int movesUsed, int moveLimit);

// Board geometry in layer units: 130-unit cells, board horizontally centred.
struct Geometry {
    double originX = 0;  // centre of cell (0, 0)
    double originY = 0;

    static Geometry forScreen(double screenWidth, bool deviceClass2);
    double centreX(Cell c) const { return originX + 130.0 * c.column; }
    double centreY(Cell c) const { return originY + 130.0 * c.row; }
    // The cell under a point, truncated toward zero: a point up to one cell left of or below the
    // board counts as the edge column or row; farther out, or right of or above it, is off the board.
    std::optional<Cell> cellAt(double x, double y) const;
};

// The marker's rotation for a step: a horizontal pair points away from the nearer side edge, a
// vertical pair away from the nearer end.
double markerRotation(const Step& step, const Geometry& geometry, double screenWidth, double screenHeight);

class Board {
  public:
    explicit Board(const Level& level);

    bool empty() const { return groups_ == 0; }
    int groups() const { return groups_; }
    int value(Cell c) const;
    int movesUsed() const { return movesUsed_; }
    int moveLimit() const { return static_cast<int>(savedSteps_.size()); }
    int stuckGroup() const { return stuckGroup_; }
    bool busy() const { return busy_; }
    bool finished() const { return won_ || lost_; }
    bool won() const { return won_; }
    bool hintMode() const { return hintMode_; }
    // The first remaining step while hint mode is on.
    std::optional<Step> hintStep() const;

    bool touchBegan(Cell c);
    SwipeResult swipe(Cell under);
    // Ends the cycle of the last swap: releases the busy lock and evaluates. A loss keeps touches
    // refused until reset(), so a second popup or reset cannot be started.
    Evaluation settle();
    // Back to the level's start, out of hint mode, with the busy lock released (also in the middle of
    // a cycle). Does nothing after a win.
    bool reset();
    // Resets and walks the stored solution. Does nothing when already in hint mode or after a win.
    bool startHint();
    void leaveHint() { hintMode_ = false; }

  private:
    std::vector<Fall> fall();
    std::vector<Cell> matches() const;
    Evaluation evaluate();
    int& at(Cell c) { return values_[static_cast<std::size_t>(cellIndex(c))]; }

    int groups_ = 0;
    std::vector<int> values_;
    std::vector<int> initial_;
    std::vector<Step> steps_;
    std::vector<Step> savedSteps_;
    int movesUsed_ = 0;
    int stuckGroup_ = 1;
    bool touchActive_ = false;
    Cell touched_;
    bool busy_ = false;
    bool hintMode_ = false;
    bool won_ = false;
    bool lost_ = false;
};

}  // namespace boxdrop
