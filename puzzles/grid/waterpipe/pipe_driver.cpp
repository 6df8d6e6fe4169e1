/*
 * Plays a level without a screen: apply() passes a tap or hint to the board and inspects straight
 * away, so the water and the win are current when it returns. The parsed level is kept beside the
 * live board, because solution(), keptByReset() and the restart of a won board build a fresh board
 * from it. load() or start() has to run first; before that, board and level are empty.
 */
#include "puzzles/grid/waterpipe/pipe_driver.h"

namespace waterpipe {
namespace {

// States 1 and 3, the second locked by a hint, give "1 3* ", and a win adds "won". Water colours
// are left out of the text.
std::string stateOf(const std::vector<Piece>& pieces, bool won) {
    std::string s;
    for (const Piece& p : pieces) s += std::to_string(p.state) + (p.hintLocked ? "* " : " ");
    return s + (won ? "won" : "");
}

}  // namespace

bool PipeDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const puzzles::TableRecord* directions = tables.find("LOCALSTC_waterpipeDirection", levelId);
    const std::string text = directions && !directions->strings.empty() ? directions->strings[0] : "";
    const PipeLevel level =
        parsePipeLevel(levelId, tables.lookup<9>("LOCALSTC_waterpipe"),
                       [&](int) -> const std::string* { return directions ? &text : nullptr; });
    return start(level, levelId);
}

bool PipeDriver::start(const PipeLevel& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    // Seeding with the level id makes the hints pick the same pieces again after a restart.
    random_ = puzzles::SeededRandom(static_cast<std::uint32_t>(levelId));
    board_ = PipeBoard(level_, levelId_);
    return !board_.pieces().empty();
}

std::vector<puzzles::Move> PipeDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (board_.won()) return out;
    for (int i = 0; i < static_cast<int>(board_.pieces().size()); ++i) {
        // tap() changes the board it is called on, so each tap is tried on a copy.
        PipeBoard trial = board_;
        if (trial.tap(i) == TapResult::Turned) out.push_back({{i}});
    }
    if (!board_.tutorialActive() && board_.canHint()) out.push_back({{kHintMove}});
    return out;
}

bool PipeDriver::apply(const puzzles::Move& move) {
    if (move.values.size() != 1) return false;
    if (move.values[0] == kHintMove) {
        if (board_.tutorialActive() || !board_.hint(random_).given) return false;
    } else if (board_.tap(move.values[0]) != TapResult::Turned) {
        return false;
    }
    board_.inspect();
    return true;
}

std::optional<puzzles::Move> PipeDriver::hint() {
    if (board_.tutorialActive() || !board_.canHint()) return std::nullopt;
    return puzzles::Move{{kHintMove}};
}

std::vector<puzzles::Move> PipeDriver::solution() const {
    std::vector<puzzles::Move> out;
    const std::vector<Piece> pieces = PipeBoard(level_, levelId_).pieces();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const Piece& p = pieces[static_cast<std::size_t>(i)];
        if (!turns(p.kind)) continue;
        // An elbow going from 3 to 2 passes 4 and 1, so it is listed three times. The limit of
        // four ends the loop should tapping not reach the solution.
        for (int state = p.state, n = 0; state != p.solution && n < 4; ++n) {
            out.push_back({{i}});
            state = tappedState(p.kind, state);
        }
    }
    return out;
}

void PipeDriver::reset() {
    if (board_.reset()) {
        board_.inspect();
    } else {
        start(level_, levelId_);
    }
}

// The start rotations, with the pieces a hint locked at their solution, inspected as the screen
// does after a reset (that position may be a win).
std::optional<std::string> PipeDriver::keptByReset() const {
    if (board_.won()) return std::nullopt;
    PipeLevel kept = level_;
    const std::vector<Piece>& now = board_.pieces();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!now[i].hintLocked) continue;
        if (kept.startRotations.size() <= i) kept.startRotations.resize(i + 1, 1);
        kept.startRotations[i] = now[i].solution;
    }
    PipeBoard board(kept, levelId_);
    const bool won = board.inspect().outcome == Outcome::Won;
    std::vector<Piece> pieces = board.pieces();
    // The trial board has the solutions as plain start rotations and no hint marks, so the marks
    // are copied to make the text comparable with state().
    for (std::size_t i = 0; i < pieces.size() && i < now.size(); ++i)
        pieces[i].hintLocked = now[i].hintLocked;
    return stateOf(pieces, won);
}

std::string PipeDriver::state() const {
    return stateOf(board_.pieces(), board_.won());
}

}  // namespace waterpipe
