// Box-pushing board: the live cells, the player and the boxes of one level, the push rule, the undo
// stacks and the win test.
//
// The layer builds one board per (re)build of a level, turns each accepted swipe into move() and the
// undo button into undo(), and animates what the returned results say. Box indices are the boxes'
// order of creation (rows from 0 upward, columns left to right), so the layer maps them to its tiles.
#pragma once

#include <vector>

#include "puzzles/grid/sokoban/sokoban_level.h"

namespace sokoban {

struct SokobanPiece {
    int row = 0;
    int col = 0;
    int goalCount = 0;  // 1 while it stands on a goal

    bool operator==(const SokobanPiece&) const = default;
};

// One entry of the undo stacks: the move's direction and the box it pushed, or -1.
struct SokobanStep {
    int direction = 0;
    int box = -1;

    bool operator==(const SokobanStep&) const = default;
};

enum class MoveSound {
    None,       // refused: the layer decides about the bump
    Step,       // "gmqz_sound50": onto floor or an empty goal
    BoxMove,    // "gmqz_sound49": a box pushed onto floor
    BoxOnGoal,  // "gmqz_sound51": a box pushed onto an empty goal
};

struct MoveResult {
    bool accepted = false;
    int direction = 0;
    int box = -1;              // the pushed box, or -1
    bool boxLeftGoal = false;  // the pushed box stood on a goal before
    bool boxOntoGoal = false;  // the pushed box now stands on a goal
    MoveSound sound = MoveSound::None;

    bool operator==(const MoveResult&) const = default;
};

struct UndoResult {
    bool undone = false;
    int direction = 0;  // the direction of the move taken back; the pieces moved the opposite way
    int box = -1;
    bool boxOnGoal = false;  // the box's goal state after the undo (its image)

    bool operator==(const UndoResult&) const = default;
};

class SokobanBoard {
  public:
    SokobanBoard() = default;
    // A level without a player cell gives a board that refuses every move; further player cells
    // after the first become floor (logged).
    explicit SokobanBoard(const SokobanLevel& level);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    // Live value: -1 void, 0 floor, 1 player, 2 box, 3 empty goal, 5 wall; -1 outside the board.
    int cell(int row, int col) const;
    bool hasPlayer() const { return hasPlayer_; }
    const SokobanPiece& player() const { return player_; }
    const std::vector<SokobanPiece>& boxes() const { return boxes_; }
    // Every goal cell, covered or not, in creation order.
    const std::vector<SokobanPiece>& goals() const { return goals_; }
    // The box on (row, col), or -1.
    int boxAt(int row, int col) const;

    // One step of the player; `allowPush` false (drag continuation) walks but refuses to push. A won
    // board refuses every move.
    MoveResult move(int direction, bool allowPush = true);
    // Takes back the last accepted move; nothing when there is none or the board is won.
    UndoResult undo();
    const std::vector<SokobanStep>& history() const { return history_; }
    bool canUndo() const { return !history_.empty(); }

    // Every box stands on a goal (also true for a level without boxes).
    bool isSolved() const;
    // An accepted move left the board solved: the level is over and the board is final.
    bool won() const { return won_; }

    bool operator==(const SokobanBoard&) const = default;

  private:
    int& at(int row, int col) { return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::vector<int>> cells_;
    bool hasPlayer_ = false;
    SokobanPiece player_;
    std::vector<SokobanPiece> boxes_;
    std::vector<SokobanPiece> goals_;
    std::vector<SokobanStep> history_;
    bool won_ = false;
};

// Replays `steps` from the board's position with pushes allowed; true when every step was accepted
// and the board is solved after the last one (and not before).
bool replaySolves(SokobanBoard board, const std::vector<int>& steps);

// Pause before replay step `next` of a hint: 0.3 s before a push, 0.15 s before a plain step.
float replayPause(const SokobanLevel& level, std::size_t next);

}  // namespace sokoban
