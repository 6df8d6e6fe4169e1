#include "puzzles/slide/rollingball/rolling_driver.h"

#include <set>

namespace rolling {
namespace {

bool play(Board& board, const puzzles::Move& move, bool* connected = nullptr) {
    if (move.values.size() != 2 || board.select(move.values[0]) != Touch::Movable) return false;
    const MoveResult r = board.move(move.values[1]);
    if (connected) *connected = r.connected;
    return r.moved;
}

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

// Breadth first over tile moves from the start, to the par's depth.
std::vector<puzzles::Move> RollingDriver::solution() const {
    const Board startBoard(level_);
    std::set<std::vector<int>> seen{gridOf(startBoard)};
    std::vector<std::pair<Board, std::vector<puzzles::Move>>> frontier{{startBoard, {}}};
    for (int depth = 1; depth <= level_.par && !frontier.empty(); ++depth) {
        std::vector<std::pair<Board, std::vector<puzzles::Move>>> next;
        for (const auto& [b, path] : frontier) {
            for (const Tile& t : b.tiles()) {
                if (t.type != kMovable) continue;
                for (int d : {kUp, kDown, kLeft, kRight}) {
                    Board c = b;
                    bool connected = false;
                    if (!play(c, {{t.cell, d}}, &connected)) continue;
                    std::vector<puzzles::Move> longer = path;
                    longer.push_back({{t.cell, d}});
                    if (connected) return longer;
                    if (seen.insert(gridOf(c)).second) next.emplace_back(std::move(c), std::move(longer));
                }
            }
        }
        frontier = std::move(next);
    }
    return {};
}

std::string RollingDriver::state() const {
    std::string s;
    for (int v : gridOf(board_)) s += std::to_string(v) + ",";
    return s + (board_.connected() ? "won" : "");
}

}  // namespace rolling
