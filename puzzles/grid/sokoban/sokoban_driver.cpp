/*
 * Adapts the board to the common driver calls: moves are one-value direction lists, and apply()
 * passes them to the board. The parsed level is kept so that a reset can build the board again.
 */
#include "puzzles/grid/sokoban/sokoban_driver.h"

namespace sokoban {

bool SokobanDriver::load(const puzzles::LevelTables& tables, int levelId) {
    return start(parseSokobanLevel(levelId, tables.lookup<9>("LOCALSTC_sokoban")));
}

bool SokobanDriver::start(const SokobanLevel& level) {
    level_ = level;
    board_ = SokobanBoard(level_);
    return board_.hasPlayer();
}

std::vector<puzzles::Move> SokobanDriver::moves() const {
    std::vector<puzzles::Move> out;
    for (int d : {kUp, kDown, kLeft, kRight}) {
        // Each direction is tried on a fresh copy, so listing moves leaves the real board and its
        // history alone.
        SokobanBoard trial = board_;
        if (trial.move(d).accepted) out.push_back({{d}});
    }
    return out;
}

bool SokobanDriver::apply(const puzzles::Move& move) {
    return move.values.size() == 1 && board_.move(move.values[0]).accepted;
}

std::vector<puzzles::Move> SokobanDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (int d : level_.solution) out.push_back({{d}});
    return out;
}

std::string SokobanDriver::state() const {
    // Player first, then the boxes in creation order; the undo history is left out.
    std::string s = std::to_string(board_.player().row) + "," + std::to_string(board_.player().col);
    for (const SokobanPiece& b : board_.boxes())
        s += " " + std::to_string(b.row) + "," + std::to_string(b.col);
    return s;
}

}  // namespace sokoban
