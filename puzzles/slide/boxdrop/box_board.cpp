/*
 * Plays one box-dropping level as plain data: a swipe swaps two neighbouring cells, then falls and
 * clears alternate until nothing more vanishes, and the chain is returned as rounds for a view to
 * replay. The grid is already in its final state when swipe returns, while busy_ holds off touches
 * until settle releases it and judges the result. touchBegan must accept a cell before swipe does
 * anything. The saved values and steps let reset and startHint return to the beginning, and the
 * saved steps also set the move limit.
 */
#include "puzzles/slide/boxdrop/box_board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace boxdrop {

// With a limit of 5, 5 moves are Normal, 6 Amber and 7 Red, the last two with a pulse; from 8 on
// the label keeps the colour it had.
CountStyle countStyle(int movesUsed, int moveLimit) {
    if (movesUsed <= moveLimit) return {CountColour::Normal, false};
    if (movesUsed == moveLimit + 1) return {CountColour::Amber, true};
    if (movesUsed == moveLimit + 2) return {CountColour::Red, true};
    return {CountColour::Unchanged, false};
}

// 910 is the board's width, 7 cells of 130. A screen 1080 wide leaves 85 on either side, so the
// centre of column 0 lies at 65 + 85 = 150.
Geometry Geometry::forScreen(double screenWidth, bool deviceClass2) {
    return {65.0 + (screenWidth - 910.0) / 2.0, 65.0 + (deviceClass2 ? 593.0 : 396.0)};
}

// Subtracting 65 moves from a cell's centre to its edge. A point 100 left of the board gives
// -0.77, which truncates to zero and counts as column 0. The range test is made on the doubles,
// before the casts, so that far-off coordinates and NaN are refused first.
std::optional<Cell> Geometry::cellAt(double x, double y) const {
    const double cx = std::trunc((x - (originX - 65.0)) / 130.0);
    const double cy = std::trunc((y - (originY - 65.0)) / 130.0);
    if (!(cx >= 0 && cx < kColumns && cy >= 0 && cy < kRows)) return std::nullopt;
    return Cell{static_cast<int>(cx), static_cast<int>(cy)};
}

double markerRotation(const Step& step, const Geometry& geometry, double screenWidth, double screenHeight) {
    const bool vertical = std::abs(step.a.row - step.b.row) == 1;
    if (!vertical) {
        const double x = (geometry.centreX(step.a) + geometry.centreX(step.b)) / 2.0;
        return x >= screenWidth / 2.0 ? 180.0 : 0.0;
    }
    const double y = (geometry.centreY(step.a) + geometry.centreY(step.b)) / 2.0;
    return y >= screenHeight / 2.0 ? 90.0 : -90.0;
}

// initial_ copies values_, so it must stay declared after it in the class. An empty level gets a
// full grid of zeros, which keeps value() and at() within range.
Board::Board(const Level& level)
    : groups_(level.groups),
      values_(level.empty() ? std::vector<int>(kCells, 0) : level.values),
      initial_(values_),
      steps_(level.steps),
      savedSteps_(level.steps) {}

int Board::value(Cell c) const {
    return inBoard(c) ? values_[static_cast<std::size_t>(cellIndex(c))] : 0;
}

std::optional<Step> Board::hintStep() const {
    if (!hintMode_ || steps_.empty()) return std::nullopt;
    return steps_.front();
}

bool Board::touchBegan(Cell c) {
    if (busy_ || finished() || empty() || value(c) == 0) return false;
    if (hintMode_ && !steps_.empty() && !(c == steps_.front().a || c == steps_.front().b)) return false;
    touched_ = c;
    touchActive_ = true;
    return true;
}

// Makes at most one move per touch: a refused or completed swap both clear touchActive_, and later
// events of the same touch return None. A refused move is counted but takes no busy lock; a swap
// does, and needs a settle() afterwards.
SwipeResult Board::swipe(Cell under) {
    SwipeResult result;
    if (!touchActive_ || busy_ || !inBoard(under) || under == touched_) return result;

    // One cell in the dominant direction: a diagonal or a jump over several cells in one move event
    // still swaps with a neighbour.
    const int dc = under.column - touched_.column;
    const int dr = under.row - touched_.row;
    Cell target = touched_;
    // A tie goes to the horizontal: from (2, 2) to (4, 4) the target is (3, 2). The other branch
    // implies a non-zero dr, because under differs from touched_.
    if (std::abs(dc) >= std::abs(dr)) {
        target.column += dc > 0 ? 1 : -1;
    } else {
        target.row += dr > 0 ? 1 : -1;
    }

    if (hintMode_ && !steps_.empty()) {
        const Step& step = steps_.front();
        const bool follows =
            (step.a == touched_ && step.b == target) || (step.a == target && step.b == touched_);
        if (!follows) return result;
        steps_.erase(steps_.begin());
        result.hintStepTaken = true;
    }

    touchActive_ = false;
    ++movesUsed_;
    result.from = touched_;
    result.to = target;
    if (value(touched_) == 0 || (target.row == touched_.row + 1 && value(target) == 0)) {
        result.kind = SwipeKind::Refused;
        return result;
    }

    std::swap(at(touched_), at(target));
    result.kind = SwipeKind::Swapped;
    busy_ = true;
    // The loop must end, since each round that continues has removed at least three boxes. The
    // final round is stored too, because it may hold falls even though it clears nothing.
    for (;;) {
        Round round;
        round.falls = fall();
        round.cleared = matches();
        for (Cell c : round.cleared) at(c) = 0;
        const bool more = !round.cleared.empty();
        result.rounds.push_back(std::move(round));
        if (!more) break;
    }
    return result;
}

// Packs each column downwards, counting the empty cells passed so far. A column 1, 0, 0, 2 from
// the bottom has a gap of 2 at row 3, so that box lands on row 1. Going upwards keeps the boxes in
// order and the destination already empty.
std::vector<Fall> Board::fall() {
    std::vector<Fall> falls;
    for (int column = 0; column < kColumns; ++column) {
        int gap = 0;
        for (int row = 0; row < kRows; ++row) {
            const Cell c{column, row};
            if (value(c) == 0) {
                ++gap;
            } else if (gap > 0) {
                const Cell to{column, row - gap};
                at(to) = value(c);
                at(c) = 0;
                falls.push_back({c, to});
            }
        }
    }
    return falls;
}

// Marks first and collects afterwards, so that a box in both a vertical and a horizontal run is
// listed once and both runs still count in full.
std::vector<Cell> Board::matches() const {
    std::vector<bool> marked(kCells, false);
    auto markRuns = [&](bool vertical) {
        const int lines = vertical ? kColumns : kRows;
        const int length = vertical ? kRows : kColumns;
        for (int line = 0; line < lines; ++line) {
            int start = 0;
            while (start < length) {
                auto cellAt = [&](int i) { return vertical ? Cell{line, i} : Cell{i, line}; };
                const int v = value(cellAt(start));
                int end = start + 1;
                while (end < length && v != 0 && value(cellAt(end)) == v) ++end;
                if (v != 0 && end - start >= 3) {
                    for (int i = start; i < end; ++i)
                        marked[static_cast<std::size_t>(cellIndex(cellAt(i)))] = true;
                }
                start = end;
            }
        }
    };
    markRuns(true);
    markRuns(false);
    std::vector<Cell> cleared;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            if (marked[static_cast<std::size_t>(cellIndex({column, row}))]) cleared.push_back({column, row});
        }
    }
    return cleared;
}

// The win is tested before the move limit, so clearing the board with the last move, or even
// beyond the limit, still wins. With a limit of 5 the loss comes at 7 moves. A group down to one
// or two boxes can never again form a run of three.
Evaluation Board::evaluate() {
    std::vector<int> counts(static_cast<std::size_t>(groups_) + 1, 0);
    int boxes = 0;
    for (int v : values_) {
        if (v > 0 && v <= groups_) ++counts[static_cast<std::size_t>(v)];
        boxes += v != 0 ? 1 : 0;
    }
    if (boxes == 0) return Evaluation::Won;
    if (movesUsed_ - moveLimit() >= 2) return Evaluation::OutOfMoves;
    for (int g = 1; g <= groups_; ++g) {
        const int left = counts[static_cast<std::size_t>(g)];
        if (left == 1 || left == 2) {
            stuckGroup_ = g;
            return Evaluation::Stuck;
        }
    }
    return Evaluation::PlayOn;
}

Evaluation Board::settle() {
    busy_ = false;
    const Evaluation e = evaluate();
    if (e == Evaluation::Won) {
        won_ = true;
        hintMode_ = false;
    } else if (e != Evaluation::PlayOn) {
        lost_ = true;
    }
    return e;
}

bool Board::reset() {
    if (won_) return false;
    hintMode_ = false;
    steps_ = savedSteps_;
    values_ = initial_;
    movesUsed_ = 0;
    touchActive_ = false;
    // A reset cuts a running cycle short: its settle() never comes, so the lock goes here.
    busy_ = false;
    lost_ = false;
    return true;
}

// hintMode_ is set after reset(), which would otherwise switch it off again.
bool Board::startHint() {
    if (hintMode_ || won_ || empty()) return false;
    reset();
    hintMode_ = true;
    return true;
}

}  // namespace boxdrop
