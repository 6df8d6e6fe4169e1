/*
 * Plays one level on two views of the same blocks: whole cells in grid_ and a continuous position
 * in each block's x and y. touchBegan lifts the hit block out of the grid, touchMoved shifts it
 * against the cells that remain, and release rounds it to a cell and writes it back. selected_
 * links the three calls. A target with a free way out skips release: moveBlock sets leaving_, and
 * finishWin turns that into won_.
 */
#include "puzzles/slide/sliding/sliding_board.h"

#include <cstdlib>

namespace sliding {
namespace {

// Keeps a move event within one cell, strictly, so the leading-edge test never skips a cell.
float clampStep(float step, float cell) {
    // With a cell of 100, a step of 130 becomes 95 and a step of -130 becomes -95.
    if (step >= cell) return cell - 5;
    if (step <= -cell) return 5 - cell;
    return step;
}

}  // namespace

Board::Board(const Level& level, const Geometry& geometry) {
    // A rejected level, or a geometry made for another size, leaves n_ at 0, which empty()
    // reports.
    if (level.empty() || geometry.n != level.n) return;
    n_ = level.n;
    geometry_ = geometry;
    grid_ = level.grid;
    blocks_ = level.blocks;
    goalColumn_ = level.goalColumn;
    goalRow_ = level.goalRow;
    // x and y are the centre of the block's first cell, its left or bottom one, not of the whole
    // block.
    for (Block& b : blocks_) {
        b.x = geometry_.centreX(b.column);
        b.y = geometry_.centreY(b.row);
    }
}

int Board::cell(int row, int column) const {
    if (row < 0 || row >= n_ || column < 0 || column >= n_) return 0;
    return grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Tests the bounds itself because cell() answers 0 outside the board too, and there a block must
// stop.
bool Board::free(int row, int column) const {
    return row >= 0 && row < n_ && column >= 0 && column < n_ && cell(row, column) == 0;
}

// Clears by id, so a dragged block never blocks itself when moveBlock asks free().
void Board::lift(const Block& b) {
    for (auto& row : grid_) {
        for (int& v : row) {
            if (v == b.id) v = 0;
        }
    }
}

// Writes without bounds tests, so the caller must pass a first cell from which the whole length
// fits. An up-down block of length 3 put at row 1 fills rows 1, 2 and 3.
void Board::put(Block& b, int row, int column) {
    b.row = row;
    b.column = column;
    for (int k = 0; k < b.length; ++k) {
        const int r = b.axis == kAxisUpDown ? row + k : row;
        const int c = b.axis == kAxisUpDown ? column : column + k;
        grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b.id;
    }
    b.x = geometry_.centreX(column);
    b.y = geometry_.centreY(row);
}

bool Board::touchBegan(float x, float y) {
    // A second finger while a block is held would lift a second block and lose the first one's cells.
    if (busy() || selected_ >= 0) return false;
    lastX_ = x;
    lastY_ = y;
    const float c = geometry_.cell;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        // The block reaches half a cell before its x and its length less half a cell after. With a
        // cell of 100 and x at 50, a left-right block of length 2 covers 0 to 200.
        const float w = b.axis == kAxisLeftRight ? c * static_cast<float>(b.length) : c;
        const float h = b.axis == kAxisUpDown ? c * static_cast<float>(b.length) : c;
        const float left = b.x - c / 2;
        const float bottom = b.y - c / 2;
        if (x < left || x > left + w || y < bottom || y > bottom + h) continue;
        if (teaching_) {
            // The lesson first accepts a vertical block only, then the target only; a touch on
            // another block is not claimed.
            const int allowed = tutorialSteps_ == 0 ? kVertical : kTarget;
            if (b.kind != allowed) return false;
        }
        // While a hint shows, only the first ghost's block can be lifted. A touch on another one
        // is claimed but selects nothing, so the moves after it return None.
        if (!ghosts_.empty() && b.id != ghosts_.front().id) return true;
        selected_ = static_cast<int>(i);
        pickUpRow_ = b.row;
        pickUpColumn_ = b.column;
        lift(b);
        return true;
    }
    return true;
}

MoveResult Board::touchMoved(float x, float y) {
    if (busy()) return MoveResult::None;
    const float dx = x - lastX_;
    const float dy = y - lastY_;
    // The last point advances even when the block is then blocked, so drag lost against an
    // obstacle is not made up later.
    lastX_ = x;
    lastY_ = y;
    // The larger part decides and a tie counts as vertical: a move of (3, -8) becomes kDown with
    // step -8. moveBlock ignores a direction across the block's axis.
    if (std::abs(dx) > std::abs(dy)) return moveBlock(dx > 0 ? kRight : kLeft, dx);
    return moveBlock(dy > 0 ? kUp : kDown, dy);
}

// On a board of 6, a target of length 2 at column 1 needs columns 3, 4 and 5 free. One that
// already ends at the right edge has nothing left to test and passes.
bool Board::wayOutFree(const Block& target) const {
    for (int c = target.column + target.length; c < n_; ++c) {
        if (!free(target.row, c)) return false;
    }
    return true;
}

// The step must carry the sign that fits the direction, since the direction only chooses which
// edge is tested.
MoveResult Board::moveBlock(int direction, float step) {
    if (busy() || selected_ < 0) return MoveResult::None;
    const Geometry& g = geometry_;
    step = clampStep(step, g.cell);
    Block& b = blocks_[static_cast<std::size_t>(selected_)];
    // The highest index the block's first cell can take: 4 for a length of 2 on a board of 6.
    const int travel = n_ - b.length;
    const float before = b.axis == kAxisUpDown ? b.y : b.x;
    if (b.axis == kAxisUpDown) {
        if (direction == kUp) {
            if (b.y + step > g.maxY(travel)) {
                b.y = g.maxY(travel);
            } else {
                // Only the cell under the leading edge is tested, which is enough because a step
                // is shorter than a cell. A blocked step is dropped whole, so the block may halt
                // short of its neighbour until release snaps it.
                const float top = b.y - g.cell / 2 + g.cell * static_cast<float>(b.length);
                const int row = g.rowAt(top + step);
                if (row < n_ && free(row, b.column)) b.y += step;
            }
        } else if (direction == kDown) {
            if (b.y + step < g.minY()) {
                b.y = g.minY();
            } else {
                const int row = g.rowAt(b.y - g.cell / 2 + step);
                if (row >= 0 && free(row, b.column)) b.y += step;
            }
        }
    } else {
        if (direction == kLeft) {
            if (b.x + step < g.minX()) {
                b.x = g.minX();
            } else {
                const int column = g.columnAt(b.x - g.cell / 2 + step);
                if (column >= 0 && free(b.row, column)) b.x += step;
            }
        } else if (direction == kRight) {
            // The way out is tested before the edge clamp, so a target resting at the goal column
            // still leaves when dragged right.
            if (b.kind == kTarget && wayOutFree(b)) {
                // Clearing selected_ makes the following release() a no-op, so the target's cells
                // are not written back.
                leaving_ = true;
                selected_ = -1;
                return MoveResult::TargetLeaves;
            }
            if (b.x + step > g.maxX(travel)) {
                b.x = g.maxX(travel);
            } else {
                const float right = b.x - g.cell / 2 + g.cell * static_cast<float>(b.length);
                const int column = g.columnAt(right + step);
                if (column < n_ && free(b.row, column)) b.x += step;
            }
        }
    }
    // Positions are compared because the edge clamp can leave a block exactly where it was.
    const float after = b.axis == kAxisUpDown ? b.y : b.x;
    return after != before ? MoveResult::Moved : MoveResult::None;
}

Release Board::release() {
    Release out;
    // locked_ is not tested here: a block held when the lock comes on is still put back into the
    // grid.
    if (selected_ < 0 || leaving_ || won_) return out;
    Block& b = blocks_[static_cast<std::size_t>(selected_)];
    out.released = true;
    out.index = selected_;
    const Geometry& g = geometry_;
    // The first cell's centre decides the snap: dragged 0.6 of a cell it goes on to the next one,
    // dragged 0.4 it falls back.
    int row = b.axis == kAxisUpDown ? g.rowAt(b.y) : b.row;
    int column = b.axis == kAxisLeftRight ? g.columnAt(b.x) : b.column;
    if (teaching_) {
        // Ending in row 0 advances the lesson for either axis. Elsewhere an up-down block returns
        // to its pick-up cell, while a left-right one snaps as usual and sets neither flag.
        if (g.rowAt(b.y) == 0) {
            ++tutorialSteps_;
            out.tutorialAdvanced = true;
        } else if (b.axis == kAxisUpDown) {
            row = pickUpRow_;
            column = pickUpColumn_;
            out.tutorialReturned = true;
        }
    }
    const int travel = n_ - b.length;
    if (row < 0) row = 0;
    if (column < 0) column = 0;
    if (b.axis == kAxisUpDown && row > travel) row = travel;
    if (b.axis == kAxisLeftRight && column > travel) column = travel;
    // Must come before followUp, which compares the snapped row and column with the ghost's.
    put(b, row, column);
    selected_ = -1;
    if (!ghosts_.empty()) out.followUp = followUp(b, out.arrowDirection);
    return out;
}

HintFollowUp Board::followUp(const Block& released, int& direction) {
    const Ghost g = ghosts_.front();
    if (released.id != g.id) return HintFollowUp::None;
    if (released.row == g.row && released.column == g.column) {
        // From three ghosts, reaching the first leaves two and gives Advanced; reaching the second
        // leaves one and gives Ended.
        ghosts_.erase(ghosts_.begin());
        // The last step is the target's own way out, made by dragging it off.
        if (ghosts_.size() <= 1) {
            ghosts_.clear();
            return HintFollowUp::Ended;
        }
        direction = ghosts_.front().direction;
        return HintFollowUp::Advanced;
    }
    // The direction is worked out afresh because the block may have overshot: released at row 4
    // with its ghost at row 3, it gets kDown.
    if (released.kind == kVertical) {
        direction = g.row < released.row ? kDown : kUp;
    } else {
        direction = g.column < released.column ? kLeft : kRight;
    }
    return HintFollowUp::Short;
}

// Reports the tutorial's end once, since teaching_ is cleared here; without a leaving target it
// changes nothing.
bool Board::finishWin() {
    if (!leaving_) return false;
    leaving_ = false;
    won_ = true;
    const bool endTeaching = teaching_;
    teaching_ = false;
    return endTeaching;
}

void Board::setTeaching(bool on) {
    bool hasVertical = false;
    for (const Block& b : blocks_) hasVertical = hasVertical || b.kind == kVertical;
    // With either kind missing, one lesson step would have no block that touchBegan accepts.
    teaching_ = on && hasVertical && hasTarget();
}

std::vector<int> Board::tutorialFingerBlocks() const {
    std::vector<int> out;
    if (!teaching_) return out;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const int want = tutorialSteps_ == 0 ? kVertical : kTarget;
        if (blocks_[i].kind == want) out.push_back(static_cast<int>(i));
    }
    return out;
}

// A held block rules a hint out, because its row and column are not updated until put().
bool Board::canHint() const {
    return !empty() && !busy() && selected_ < 0 && ghosts_.empty();
}

SolverStart Board::solverStart() const {
    SolverStart s;
    s.n = n_;
    s.goalColumn = goalColumn_;
    s.goalRow = goalRow_;
    for (const Block& b : blocks_) {
        if (b.kind < kHorizontal || b.kind > kTarget) continue;
        // The solver gets the length less one, so a two-cell block is passed as 1.
        s.blocks.push_back({b.kind, b.column, b.row, b.length - 1, b.axis, b.id});
    }
    return s;
}

// Replays the steps on scratch positions, so the blocks stay put. A block at row 1 that goes up 2
// and later down 1 gets ghosts at rows 3 and 2. Ids must run from 1 in block order, as id - 1 is
// used as the index; one id out of range drops the whole chain.
void Board::showHint(const std::vector<HintStep>& steps) {
    ghosts_.clear();
    std::vector<std::pair<int, int>> at;  // scratch (row, column) per block
    for (const Block& b : blocks_) at.emplace_back(b.row, b.column);
    for (const HintStep& s : steps) {
        if (s.id < 1 || s.id > static_cast<int>(blocks_.size())) {
            ghosts_.clear();
            return;
        }
        auto& [row, column] = at[static_cast<std::size_t>(s.id - 1)];
        if (s.direction == kUp) row += s.count;
        if (s.direction == kDown) row -= s.count;
        if (s.direction == kLeft) column -= s.count;
        if (s.direction == kRight) column += s.count;
        ghosts_.push_back({s.id, row, column, s.direction});
    }
}

int Board::arrowBlock() const {
    return ghosts_.empty() ? -1 : ghosts_.front().id - 1;
}

}  // namespace sliding
