/*
 * Holds the push rule, the undo and the win test of the box-pushing board. The constructor splits
 * the level's codes into a grid of live cells and lists of pieces, and move() and undo() then
 * change grid and pieces together. A goal under a piece does not show in the grid: it lives in
 * that piece's goalCount, and a push or its undo hands it from one piece to the other. An accepted
 * move stores its direction and box index in history_, which is enough for undo() to reverse it.
 */
#include "puzzles/grid/sokoban/sokoban_board.h"

#include "puzzles/common/model_log.h"

namespace sokoban {

SokobanBoard::SokobanBoard(const SokobanLevel& level)
    : rows_(level.rows), cols_(level.cols), cells_(level.cells) {
    // Both resizes make the grid match rows_ and cols_ exactly, since at() indexes without a
    // bounds check.
    if (static_cast<int>(cells_.size()) != rows_) cells_.resize(static_cast<std::size_t>(rows_));
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(cols_), kVoid);
    bool extraPlayer = false;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            int& v = at(r, c);
            switch (v) {
                case kPlayer:
                    if (hasPlayer_) {
                        extraPlayer = true;
                        v = kFloor;
                    } else {
                        hasPlayer_ = true;
                        player_ = {r, c, 0};
                    }
                    break;
                case kBox:
                    boxes_.push_back({r, c, 0});
                    break;
                case kGoal:
                    goals_.push_back({r, c, 0});
                    break;
                case kBoxOnGoal:
                    // The goal half of the code moves into goalCount, so the grid holds plain kBox
                    // and move() needs no separate case for a box on a goal.
                    boxes_.push_back({r, c, 1});
                    goals_.push_back({r, c, 0});
                    v = kBox;
                    break;
                default:
                    break;
            }
        }
    }
    if (extraPlayer) puzzles::logWarn("box pushing: more than one player cell, the extra ones are floor");
    if (!hasPlayer_ && rows_ > 0) puzzles::logWarn("box pushing: level without a player cell");
}

int SokobanBoard::cell(int row, int col) const {
    if (!inside(row, col)) return kVoid;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int SokobanBoard::boxAt(int row, int col) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].row == row && boxes_[i].col == col) return static_cast<int>(i);
    }
    return -1;
}

MoveResult SokobanBoard::move(int direction, bool allowPush) {
    MoveResult result;
    result.direction = direction;
    // A refusal leaves the board untouched, because the checks come before the first write.
    if (won_ || !hasPlayer_ || !isDirection(direction)) return result;
    const int tr = player_.row + rowStep(direction);
    const int tc = player_.col + colStep(direction);
    if (!inside(tr, tc)) return result;
    const int target = at(tr, tc);
    // Read before the counts change. Walking from goal to goal raises goalCount from 1 to 2, and
    // the decrement below brings it back to 1.
    const bool leftGoal = player_.goalCount > 0;
    if (target == kFloor || target == kGoal) {
        if (target == kGoal) ++player_.goalCount;
        history_.push_back({direction, -1});
        result.sound = MoveSound::Step;
    } else if (target == kBox) {
        if (!allowPush) return result;
        const int br = tr + rowStep(direction);
        const int bc = tc + colStep(direction);
        // cell() instead of at(): the square behind the box may lie outside the board, where
        // cell() gives kVoid and the push is refused.
        const int beyond = cell(br, bc);
        const int b = boxAt(tr, tc);
        if ((beyond != kFloor && beyond != kGoal) || b < 0) return result;
        SokobanPiece& box = boxes_[static_cast<std::size_t>(b)];
        // The player is about to stand on the goal the box leaves, so the count passes from box to
        // player. A box pushed from goal to goal goes 1, 0, 1 and sets both flags.
        if (box.goalCount > 0) {
            --box.goalCount;
            ++player_.goalCount;
            result.boxLeftGoal = true;
        }
        if (beyond == kGoal) {
            ++box.goalCount;
            result.boxOntoGoal = true;
            result.sound = MoveSound::BoxOnGoal;
        } else {
            result.sound = MoveSound::BoxMove;
        }
        at(br, bc) = kBox;
        box.row = br;
        box.col = bc;
        result.box = b;
        history_.push_back({direction, b});
    } else {
        return result;
    }
    at(player_.row, player_.col) = leftGoal ? kGoal : kFloor;
    if (leftGoal) --player_.goalCount;
    at(tr, tc) = kPlayer;
    player_.row = tr;
    player_.col = tc;
    result.accepted = true;
    // Also tested after a plain step; once set, it makes move() and undo() refuse.
    won_ = isSolved();
    return result;
}

UndoResult SokobanBoard::undo() {
    UndoResult result;
    if (won_ || history_.empty()) return result;
    const SokobanStep step = history_.back();
    history_.pop_back();
    const int back = reverseDirection(step.direction);
    // Must be read before the player steps back, because that step can add a second goal to the
    // count.
    const bool playerOnGoal = player_.goalCount > 0;
    const int fromRow = player_.row;
    const int fromCol = player_.col;
    // If the move was a push, this value is replaced by kBox further down.
    at(fromRow, fromCol) = playerOnGoal ? kGoal : kFloor;
    player_.row += rowStep(back);
    player_.col += colStep(back);
    // move() wrote kGoal back when the player left this cell, so the grid still tells whether a
    // goal lies here.
    if (at(player_.row, player_.col) == kGoal) ++player_.goalCount;
    at(player_.row, player_.col) = kPlayer;
    if (step.box >= 0 && static_cast<std::size_t>(step.box) < boxes_.size()) {
        SokobanPiece& box = boxes_[static_cast<std::size_t>(step.box)];
        if (box.goalCount > 0) {
            --box.goalCount;
            at(box.row, box.col) = kGoal;
        } else {
            at(box.row, box.col) = kFloor;
        }
        box.row = fromRow;
        box.col = fromCol;
        // The box returns to the cell the player just left and takes over its goal, if there is
        // one.
        if (playerOnGoal) ++box.goalCount;
        at(box.row, box.col) = kBox;
        result.box = step.box;
        result.boxOnGoal = box.goalCount > 0;
    }
    if (playerOnGoal) --player_.goalCount;
    result.undone = true;
    result.direction = step.direction;
    return result;
}

bool SokobanBoard::isSolved() const {
    // Boxes are counted, not goals, so spare goals may stay empty.
    for (const SokobanPiece& box : boxes_) {
        if (box.goalCount == 0) return false;
    }
    return true;
}

// The board is taken by value, so the replay runs on a copy.
bool replaySolves(SokobanBoard board, const std::vector<int>& steps) {
    if (steps.empty()) return false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (board.isSolved() && i > 0) return false;
        if (!board.move(steps[i]).accepted) return false;
    }
    return board.isSolved();
}

float replayPause(const SokobanLevel& level, std::size_t next) {
    constexpr float kMoveTime = 0.15f;
    // An index past the end of the flags counts as a plain step.
    const bool push = next < level.solutionPushes.size() && level.solutionPushes[next];
    return push ? kMoveTime + 0.15f : kMoveTime;
}

}  // namespace sokoban
