/*
 * Plays the board without a screen, through the same touch calls a finger would cause. Moves go
 * through drag(): apply() runs it on the live board, while moves() runs it on copies to learn what
 * is possible. hint() checks its proposal against moves(), and it also leaves ghosts on the live
 * board, which then limit the blocks that can be lifted. level_ keeps the starting position, so
 * reset() and solution() can build from it.
 */
#include "puzzles/slide/sliding/sliding_driver.h"

#include <algorithm>
#include <cstdlib>

#include "puzzles/slide/sliding/sliding_solver.h"

namespace sliding {
namespace {

// The screen size the board is laid out for; the moves do not depend on it.
constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;

int indexOf(const Board& board, int id) {
    for (std::size_t i = 0; i < board.blocks().size(); ++i)
        if (board.blocks()[i].id == id) return static_cast<int>(i);
    return -1;
}

// Block 1 at row 2, column 0 is written as "1:2,0 ", with the blocks in board order.
std::string cellsOf(const Board& board) {
    std::string s;
    for (const Block& b : board.blocks())
        s += std::to_string(b.id) + ":" + std::to_string(b.row) + "," + std::to_string(b.column) + " ";
    return s;
}

bool drag(Board& board, int id, int direction, int cells) {
    const int at = indexOf(board, id);
    // A board of 6 accepts 1 to 5 cells.
    if (at < 0 || board.busy() || direction < kUp || direction > kRight || cells < 1 || cells >= board.size())
        return false;
    const Block& b = board.blocks()[static_cast<std::size_t>(at)];
    // Copied before the drag, because b refers into the board and release() rewrites its cell.
    const int row = b.row;
    const int column = b.column;
    float x = b.x;
    float y = b.y;
    // touchBegan can claim a touch without lifting a block, so selected() is tested as well.
    if (!board.touchBegan(x, y) || board.selected() < 0) {
        board.release();
        return false;
    }
    // A quarter of a cell stays below the limit where the board cuts a step; two cells take eight
    // moves.
    const float q = board.geometry().cell / 4;
    for (int k = 0; k < 4 * cells; ++k) {
        x += direction == kRight ? q : direction == kLeft ? -q : 0;
        y += direction == kUp ? q : direction == kDown ? -q : 0;
        if (board.touchMoved(x, y) == MoveResult::TargetLeaves) {
            board.finishWin();
            return true;
        }
    }
    const Release r = board.release();
    if (!r.released || r.index < 0) return false;
    const Block& after = board.blocks()[static_cast<std::size_t>(r.index)];
    // Also true when the block stopped sooner than asked; moves() compares the distance itself.
    return after.row != row || after.column != column;
}

}  // namespace

bool SlidingDriver::load(const puzzles::LevelTables& tables, int levelId) {
    RecordRows rows;
    const std::vector<int> ids = levelRecordIds(levelId);
    for (std::size_t k = 0; k < ids.size() && k < rows.size(); ++k) {
        const puzzles::TableRecord* r = tables.find("LOCALSTC_escape", ids[k]);
        // A record that is absent or too short leaves its row unset, and parseLevel then closes
        // the gap instead of reading a blank row.
        if (!r || r->strings.size() < 6) continue;
        rows[k] = std::vector<std::string>(r->strings.begin(), r->strings.begin() + 6);
    }
    return start(parseLevel(rows, levelId), levelId);
}

bool SlidingDriver::start(const Level& level, int levelId) {
    // reset() passes level_ itself, so this can be a self-assignment, which leaves the level as it
    // is.
    level_ = level;
    levelId_ = levelId;
    board_ = Board(level_, Geometry::forBoard(level_.n, kScreenWidth, kScreenHeight));
    board_.setTeaching(Board::teachesOn(levelId_));
    return !board_.empty();
}

std::vector<puzzles::Move> SlidingDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (board_.busy()) return out;
    for (const Block& b : board_.blocks()) {
        const bool upDown = b.axis == kAxisUpDown;
        for (int d : {upDown ? kUp : kLeft, upDown ? kDown : kRight}) {
            // The drags along the block's axis, one cell longer each until one is blocked (the
            // lesson puts a short drag back, so there every length is tried).
            for (int cells = 1; cells < board_.size(); ++cells) {
                // The copy carries the ghosts and the lesson's state, so the trial obeys the same
                // limits as the live board.
                Board trial = board_;
                const bool moved = drag(trial, b.id, d, cells);
                if (moved) out.push_back({{b.id, d, cells}});
                if (board_.teaching()) continue;
                // Both boards hold their blocks in the same order, so b's offset in the live list
                // finds it in the trial.
                const Block& now = trial.blocks()[static_cast<std::size_t>(&b - board_.blocks().data())];
                // A longer drag would end in the same cell. With two free cells ahead, drags of 1,
                // 2 and 3 are listed; the third moves only two cells and ends the loop.
                if (!moved || trial.won() ||
                    std::abs(now.row - b.row) + std::abs(now.column - b.column) != cells)
                    break;
            }
        }
    }
    return out;
}

bool SlidingDriver::apply(const puzzles::Move& move) {
    // The size is tested first, so a malformed move is refused before its values are read.
    return move.values.size() == 3 && drag(board_, move.values[0], move.values[1], move.values[2]);
}

std::optional<puzzles::Move> SlidingDriver::hint() {
    // While a chain shows, canHint() is false and the search is skipped; the first ghost is
    // proposed again.
    if (board_.canHint()) {
        Solver solver(board_.solverStart());
        if (solver.run() != SolveStatus::Found) return std::nullopt;
        board_.showHint(mergeMoves(solver.moves()));
    }
    if (board_.ghosts().empty()) return std::nullopt;
    const Ghost& ghost = board_.ghosts().front();
    const int at = indexOf(board_, ghost.id);
    if (at < 0) return std::nullopt;
    const Block& b = board_.blocks()[static_cast<std::size_t>(at)];
    // The distance counts from where the block stands now: one that stopped a cell short of its
    // ghost gets a move of one cell.
    const puzzles::Move next{
        {ghost.id, ghost.direction, std::abs(ghost.row - b.row) + std::abs(ghost.column - b.column)}};
    const std::vector<puzzles::Move> legal = moves();
    if (std::find(legal.begin(), legal.end(), next) == legal.end()) return std::nullopt;
    return next;
}

// Searches from a fresh board, so moves already played, ghosts and the lesson have no effect.
std::vector<puzzles::Move> SlidingDriver::solution() const {
    const Board fresh(level_, Geometry::forBoard(level_.n, kScreenWidth, kScreenHeight));
    if (fresh.empty()) return {};
    Solver solver(fresh.solverStart());
    if (solver.run() != SolveStatus::Found) return {};
    std::vector<puzzles::Move> out;
    for (const HintStep& s : mergeMoves(solver.moves())) out.push_back({{s.id, s.direction, s.count}});
    return out;
}

std::string SlidingDriver::state() const {
    // The target keeps its last cell when it leaves, so the suffix is what tells a won board from
    // the one just before.
    return cellsOf(board_) + (board_.won() ? "won" : "");
}

}  // namespace sliding
