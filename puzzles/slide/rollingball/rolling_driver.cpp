/*
 * Plays a level through the board's own select and move calls, so listing moves, applying them and
 * searching for a solution obey the same rules. Trials run on copies of a board, which leaves the
 * live one untouched. Loading turns table records into a level, which is kept so that a reset or a
 * search can start again from its opening position.
 */
#include "puzzles/slide/rollingball/rolling_driver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <queue>
#include <tuple>

namespace rolling {
namespace {

// Returns whether the tile really slid. connected is written only once a tile has been selected,
// so callers set it beforehand.
bool play(Board& board, const puzzles::Move& move, bool* connected = nullptr) {
    if (move.values.size() != 2 || board.select(move.values[0]) != Touch::Movable) return false;
    const MoveResult r = board.move(move.values[1]);
    if (connected) *connected = r.connected;
    return r.moved;
}

// Tries four directions per movable tile, each on a fresh copy because a successful trial changes
// the board. A connected board refuses selection and so lists no moves.
std::vector<puzzles::Move> movesOf(const Board& board) {
    std::vector<puzzles::Move> out;
    for (const Tile& t : board.tiles()) {
        if (t.type != kMovable) continue;
        for (int d : {kUp, kDown, kLeft, kRight}) {
            Board trial = board;
            if (play(trial, {{t.cell, d}})) out.push_back({{t.cell, d}});
        }
    }
    return out;
}

// The grid identifies a position by values alone: two equal tiles that have swapped places count
// as the same position.
std::vector<int> gridOf(const Board& board) {
    std::vector<int> grid;
    for (int i = 0; i < board.size() * board.size(); ++i) grid.push_back(board.value(i));
    return grid;
}

}  // namespace

bool RollingDriver::load(const puzzles::LevelTables& tables, int levelId) {
    BallRecords records;
    const std::vector<int> ids = levelRecordIds(levelId);
    for (std::size_t k = 0; k < ids.size() && k < records.size(); ++k) {
        const puzzles::TableRecord* r = tables.find("LOCALSTC_Ball", ids[k]);
        // A missing or short record stays absent and is left for parseLevel to judge: it can mean
        // an unused upper row, or reject the level.
        if (!r || r->strings.size() < 16 || r->ints.size() < 3) continue;
        BallRecord rec;
        for (std::size_t i = 0; i < 8; ++i) rec.start[i] = r->strings[i], rec.answer[i] = r->strings[8 + i];
        rec.par = r->ints[2];
        records[k] = rec;
    }
    return start(parseLevel(records, levelId));
}

bool RollingDriver::start(const Level& level) {
    level_ = level;
    board_ = Board(level_);
    return !board_.empty();
}

std::vector<puzzles::Move> RollingDriver::moves() const {
    return movesOf(board_);
}

bool RollingDriver::apply(const puzzles::Move& move) {
    return play(board_, move);
}

// A* over tile moves from the start towards the answer board: the first move that connects ends
// it. The estimate counts each movable tile's distance to the nearest answer cell of its value.
std::vector<puzzles::Move> RollingDriver::solution() const {
    // The search begins at the level's opening position, whatever has been played on board_.
    const Board startBoard(level_);
    if (startBoard.empty()) return {};
    const int size = level_.size;
    auto estimate = [&](const Board& b) {
        int total = 0;
        for (const Tile& t : b.tiles()) {
            if (t.type != kMovable) continue;
            int best = -1;
            for (int c = 0; c < static_cast<int>(level_.answer.size()); ++c) {
                if (level_.answer[static_cast<std::size_t>(c)] != t.type * 100 + t.kind) continue;
                // Distance is columns plus rows. At size 4, from cell 0 to cell 6 (column 1, row
                // 2) it is 3.
                const int d = std::abs(c / size - t.cell / size) + std::abs(c % size - t.cell % size);
                if (best < 0 || d < best) best = d;
            }
            // A tile whose value has no answer cell leaves best at -1 and adds nothing. Two equal
            // tiles may both count the same answer cell.
            total += std::max(best, 0);
        }
        return total;
    };
    struct Node {
        Board board;
        std::vector<puzzles::Move> path;
    };
    std::vector<Node> nodes{{startBoard, {}}};
    std::map<std::vector<int>, std::size_t> reached{{gridOf(startBoard), 0}};
    // (estimated length, order of reaching, node): the shortest estimate first, then the oldest.
    using Entry = std::tuple<int, std::size_t, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.emplace(estimate(startBoard), 0, 0);
    // The search space of a shipped board is small; the cap only stops a hostile level.
    constexpr std::size_t kMaxNodes = 200000;
    while (!open.empty() && nodes.size() < kMaxNodes) {
        const std::size_t at = std::get<2>(open.top());
        open.pop();
        const Node parent = nodes[at];  // a copy: nodes grows below
        for (const Tile& t : parent.board.tiles()) {
            if (t.type != kMovable) continue;
            for (int d : {kUp, kDown, kLeft, kRight}) {
                Board c = parent.board;
                bool connected = false;
                if (!play(c, {{t.cell, d}}, &connected)) continue;
                std::vector<puzzles::Move> longer = parent.path;
                longer.push_back({{t.cell, d}});
                // The goal test is the connection itself, so a layout other than the answer board
                // can end the search.
                if (connected) return longer;
                // A position is kept only the first time it is reached. nodes.size() is the index
                // the new node is about to get, so this and the queue entry must come before the
                // push_back.
                if (!reached.emplace(gridOf(c), nodes.size()).second) continue;
                const int f = static_cast<int>(longer.size()) + estimate(c);
                open.emplace(f, nodes.size(), nodes.size());
                nodes.push_back({std::move(c), std::move(longer)});
            }
        }
    }
    // Reached when no new position is left or the node cap is hit; an empty list means no solution
    // was found.
    return {};
}

// Cell values in index order, each followed by a comma, with "won" added once connected.
std::string RollingDriver::state() const {
    std::string s;
    for (int v : gridOf(board_)) s += std::to_string(v) + ",";
    return s + (board_.connected() ? "won" : "");
}

}  // namespace rolling
