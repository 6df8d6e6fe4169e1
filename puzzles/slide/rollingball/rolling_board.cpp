/*
 * Holds the rolling-ball rules over two views of one position: a grid of cell values for quick
 * lookups and a tile list whose order stays fixed, so an index names a tile for life. A move needs
 * a selection first, then updates both views, records itself for undo and walks the pipe from the
 * start tile. A walk that reaches the goal sets the connected flag, after which selecting, moving,
 * undoing and hinting are all refused until a new board is built.
 */
#include "puzzles/slide/rollingball/rolling_board.h"

#include <cmath>

namespace rolling {

// A drag of (9, 12) has length exactly 15 and still gives nothing; (12, -16) has length 20 and
// gives down, since the vertical part is larger.
std::optional<int> dragDirection(double dx, double dy) {
    if (std::hypot(dx, dy) <= 15.0) return std::nullopt;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? kRight : kLeft;
    return dy > 0 ? kUp : kDown;
}

// With par 5, 5 moves are Normal, 6 Amber and 7 Red; from 8 on the answer is Unchanged, so the
// counter keeps the colour it had.
CountColour countColour(int moves, int par) {
    if (moves <= par) return CountColour::Normal;
    if (moves == par + 1) return CountColour::Amber;
    if (moves == par + 2) return CountColour::Red;
    return CountColour::Unchanged;
}

// The pitch is 204 for size 4, 164 for size 5 and 134 for size 6. The origin is the lower-left
// corner that centres the grid: a size 4 board spans 816, so it starts 408 before the window's
// middle.
Layout Layout::forBoard(int size, double windowWidth, double windowHeight) {
    Layout l;
    l.tileScale = size == 5 ? 0.8 : size == 6 ? 0.65 : 1.0;
    l.cell = 200.0 * l.tileScale + 4.0;
    l.originX = windowWidth / 2.0 - size * l.cell / 2.0;
    l.originY = windowHeight / 2.0 - size * l.cell / 2.0;
    return l;
}

Board::Board(const Level& level) : size_(level.size), par_(level.par), grid_(level.board) {
    for (int cell = 0; cell < static_cast<int>(grid_.size()); ++cell) {
        const int v = grid_[static_cast<std::size_t>(cell)];
        if (v <= 0) continue;
        // A value such as 407 splits into type 4 and kind 7.
        tiles_.push_back({cell, v / 100, v % 100});
        if (v / 100 == kStart) path_.push_back(cell);
    }
}

int Board::value(int cell) const {
    return cell >= 0 && cell < static_cast<int>(grid_.size()) ? grid_[static_cast<std::size_t>(cell)] : 0;
}

// Only the front entry of each list is consulted and nothing here removes it, so a tutorial step
// changes by calling this again.
void Board::setAllowed(std::vector<int> cells, std::vector<int> directions) {
    allowedCells_ = std::move(cells);
    allowedDirections_ = std::move(directions);
}

int Board::tileAt(int cell) const {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].cell == cell) return static_cast<int>(i);
    }
    return -1;
}

// Cells are numbered up each column in turn. At size 4, cell 7 is column 1, row 3: up leaves the
// board and gives -1, right gives 11. The row checks stop cell + 1 from slipping into the next
// column.
int Board::target(int cell, int direction) const {
    const int column = cell / size_;
    const int row = cell % size_;
    switch (direction) {
        case kUp:
            return row < size_ - 1 ? cell + 1 : -1;
        case kDown:
            return row > 0 ? cell - 1 : -1;
        case kLeft:
            return column > 0 ? cell - size_ : -1;
        case kRight:
            return column < size_ - 1 ? cell + size_ : -1;
        default:
            return -1;
    }
}

Touch Board::select(int cell) {
    selected_ = -1;
    if (connected_) return Touch::None;
    const int i = tileAt(cell);
    if (i < 0) return Touch::None;
    if (tiles_[static_cast<std::size_t>(i)].type != kMovable) return Touch::Fixed;
    // A movable tile the tutorial forbids still reports Movable but stays unselected, so the
    // following move() does nothing.
    if (allowedCells_.empty() || allowedCells_.front() == cell) selected_ = i;
    return Touch::Movable;
}

MoveResult Board::move(int direction) {
    MoveResult r;
    // The hint ends and the selection is used up even when the move is then refused; a second step
    // needs a new select().
    hintShown_ = false;
    const int selected = selected_;
    selected_ = -1;
    if (connected_ || selected < 0) return r;
    if (!allowedDirections_.empty() && allowedDirections_.front() != direction) return r;
    Tile& tile = tiles_[static_cast<std::size_t>(selected)];
    const int to = target(tile.cell, direction);
    // The bounds test must come before the grid lookup, as target() gives -1 off the board.
    if (to < 0 || grid_[static_cast<std::size_t>(to)] != 0) return r;

    r.moved = true;
    r.tile = selected;
    r.from = tile.cell;
    r.to = to;
    grid_[static_cast<std::size_t>(to)] = grid_[static_cast<std::size_t>(tile.cell)];
    grid_[static_cast<std::size_t>(tile.cell)] = 0;
    tile.cell = to;
    ++moves_;
    undoDirections_.push_back(direction);
    undoTiles_.push_back(selected);
    walk();
    r.connected = connected_;
    return r;
}

std::optional<MoveResult> Board::undo() {
    if (!canUndo()) return std::nullopt;
    const int direction = undoDirections_.back();
    const int index = undoTiles_.back();
    undoDirections_.pop_back();
    undoTiles_.pop_back();
    Tile& tile = tiles_[static_cast<std::size_t>(index)];
    // No check is needed on the target: moves are undone newest first, so the cell this tile came
    // from exists and is free again.
    const int to = target(tile.cell, reverseDirection(direction));
    MoveResult r;
    r.moved = true;
    r.tile = index;
    r.from = tile.cell;
    r.to = to;
    grid_[static_cast<std::size_t>(to)] = grid_[static_cast<std::size_t>(tile.cell)];
    grid_[static_cast<std::size_t>(tile.cell)] = 0;
    tile.cell = to;
    --moves_;
    path_.resize(1);
    return r;
}

bool Board::showHint() {
    if (hintShown_ || connected_ || empty()) return false;
    hintShown_ = true;
    return true;
}

// Follows the pipe from the start: a neighbour joins when it has a port facing the way the pipe
// leaves, and the pipe goes on through its other port. A single-port tile other than the goal, an
// open end or the board edge stops the walk and the path is cut back to the start.
void Board::walk() {
    // Needs the start cell already in path_. A move cannot get here without a selected tile, so an
    // empty board never does.
    path_.resize(1);
    const int start = tileAt(path_.front());
    if (start < 0) return;
    std::vector<int> ports = portDirections(tiles_[static_cast<std::size_t>(start)].kind);
    if (ports.empty()) return;
    // Level parsing allows the start only single-port kinds, so its first port is its only exit.
    int direction = ports.front();
    for (;;) {
        const int cur = tileAt(path_.back());
        if (tiles_[static_cast<std::size_t>(cur)].type == kGoal) {
            connected_ = true;
            return;
        }
        const int cell = target(path_.back(), direction);
        if (cell < 0) break;
        const int next = tileAt(cell);
        if (next < 0) break;
        ports = portDirections(tiles_[static_cast<std::size_t>(next)].kind);
        int met = -1;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            if (ports[i] == reverseDirection(direction)) met = static_cast<int>(i);
        }
        if (met < 0) break;
        path_.push_back(cell);
        // The goal joins the path first; the next pass then sees it at the end and sets the
        // connected flag.
        if (tiles_[static_cast<std::size_t>(next)].type == kGoal) continue;
        if (ports.size() < 2) break;
        // Going up into kind 7, with ports down and right, meets port 0 (down) and leaves through
        // port 1 (right).
        direction = ports[met == 0 ? 1u : 0u];
    }
    path_.resize(1);
}

// The ball covers half a segment in the start and goal tiles, and bends take longer than
// straights. A path of start, straight, bend, goal takes 0.1 + 0.2 + 0.26 + 0.1 = 0.66 seconds.
double Board::segmentTime(std::size_t i) const {
    constexpr double kSegment = 0.2;
    if (i >= path_.size()) return 0;
    if (i == 0 || i + 1 == path_.size()) return kSegment / 2;
    const int kind = tiles_[static_cast<std::size_t>(tileAt(path_[i]))].kind;
    if (kind == 5 || kind == 6) return kSegment;
    if (kind >= 7 && kind <= 10) return kSegment * 1.3;
    return 0;
}

}  // namespace rolling
