#include "puzzles/slide/boxdrop/box_driver.h"

namespace boxdrop {
namespace {

// The pair in board order, so that one swap has one spelling whichever cell the step names first.
puzzles::Move moveOf(const Step& s) {
    const bool ordered = cellIndex(s.a) < cellIndex(s.b);
    const Cell first = ordered ? s.a : s.b;
    const Cell second = ordered ? s.b : s.a;
    return {{first.column, first.row, second.column, second.row}};
}

}  // namespace

bool BoxDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const puzzles::TableRecord* r = tables.find("LOCALSTC_ModeBox", levelId);
    return r && !r->strings.empty() && start(parseLevel(r->strings[0], levelId));
}

bool BoxDriver::start(const Level& level) {
    level_ = level;
    board_ = Board(level_);
    return !board_.empty();
}

// The swipes touchBegan and swipe take: from a box, not while the board settles or is finished,
// and in the walk-through only the proposed one.
std::vector<puzzles::Move> BoxDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (board_.busy() || board_.finished() || board_.empty()) return out;
    const std::optional<Step> step = board_.hintStep();
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            for (const Cell n : {Cell{c + 1, r}, Cell{c, r + 1}}) {
                const Step s{{c, r}, n};
                if (!inBoard(n) || (board_.value(s.a) == 0 && board_.value(n) == 0)) continue;
                if (step && !(s == *step || Step{n, s.a} == *step)) continue;
                out.push_back(moveOf(s));
            }
        }
    }
    return out;
}

bool BoxDriver::apply(const puzzles::Move& move) {
    if (move.values.size() != 4) return false;
    Cell a{move.values[0], move.values[1]};
    Cell b{move.values[2], move.values[3]};
    if (board_.value(a) == 0) std::swap(a, b);
    if (!board_.touchBegan(a)) return false;
    const SwipeResult r = board_.swipe(b);
    if (r.kind == SwipeKind::Swapped) board_.settle();
    return r.kind != SwipeKind::None;
}

std::optional<puzzles::Move> BoxDriver::hint() {
    if (!board_.hintMode() && !board_.startHint()) return std::nullopt;
    const std::optional<Step> s = board_.hintStep();
    if (!s) return std::nullopt;
    return moveOf(*s);
}

std::vector<puzzles::Move> BoxDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (const Step& s : level_.steps) out.push_back(moveOf(s));
    return out;
}

// A won board is not reset by the model (the screen moves on); the driver starts it again.
void BoxDriver::reset() {
    if (!board_.reset()) board_ = Board(level_);
}

std::string BoxDriver::state() const {
    std::string s = std::to_string(board_.movesUsed()) + ":";
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) s += static_cast<char>('0' + board_.value({c, r}));
    return s;
}

}  // namespace boxdrop
