/*
 * Fits a dash-maze session to the common driver calls. Candidate swipes are tried on copies of the
 * session, and only an applied move touches the live one. The level and its id are kept beside the
 * session so that a won board can be started over and the position a hint left can be rebuilt from
 * the stored solution.
 */
#include "puzzles/grid/dashmaze/dash_driver.h"

namespace dashmaze {
namespace {

std::string stateOf(const DashBoard& b, bool won) {
    std::string s;
    for (int cell = 0; cell < b.size(); ++cell)
        s += std::to_string(b.code(cell)) + "/" + std::to_string(b.trail(cell)) + " ";
    for (int ball : b.balls()) s += "@" + std::to_string(ball);
    return s + (won ? " won" : "");
}

}  // namespace

bool DashDriver::load(const puzzles::LevelTables& tables, int levelId) {
    return start(parseDashLevel(levelId, tables.lookup<7>("LOCALSTC_rush")), levelId);
}

bool DashDriver::start(const DashLevel& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    game_.load(level_, DashMazeGame::teachesOn(levelId_));
    return !game_.board().balls().empty();
}

std::vector<puzzles::Move> DashDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (game_.over()) return out;
    for (int d : {puzzles::kUp, puzzles::kDown, puzzles::kLeft, puzzles::kRight}) {
        // The copy keeps the live session's tutorial step and pending snapshot untouched by the
        // trial.
        DashMazeGame trial = game_;
        trial.swipe(d);
        if (!(trial.board() == game_.board())) out.push_back({{d}});
    }
    if (game_.hintAvailable()) out.push_back({{kHintMove}});
    return out;
}

bool DashDriver::apply(const puzzles::Move& move) {
    if (move.values.size() != 1 || game_.over()) return false;
    if (move.values[0] == kHintMove) return game_.useHint().given;
    const DashBoard before = game_.board();
    game_.swipe(move.values[0]);
    // A bump or a swipe the tutorial drops leaves the board equal, so it returns false.
    return !(game_.board() == before);
}

std::optional<puzzles::Move> DashDriver::hint() {
    if (!game_.hintAvailable()) return std::nullopt;
    return puzzles::Move{{kHintMove}};
}

std::vector<puzzles::Move> DashDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (int d : level_.solution) out.push_back({{d}});
    return out;
}

void DashDriver::reset() {
    // The session refuses a reset only once the level is won; loading it again clears that state.
    if (!game_.reset()) start(level_, levelId_);
}

std::optional<std::string> DashDriver::keptByReset() const {
    // The index leaves 0 only when a hint has replayed a move, so before that no progress is kept.
    if (game_.over() || game_.nextHintMove() == 0) return std::nullopt;
    DashBoard b(level_);
    for (int i = 0; i < game_.nextHintMove() && i < static_cast<int>(level_.solution.size()); ++i)
        b.move(level_.solution[static_cast<std::size_t>(i)]);
    return stateOf(b, false);
}

std::string DashDriver::state() const {
    return stateOf(game_.board(), game_.over());
}

}  // namespace dashmaze
