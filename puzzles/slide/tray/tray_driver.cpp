/*
 * Plays a tray board by listed moves instead of touches. moves() tries its drops on copies, so
 * listing never alters board_; place() both confirms a trial and carries out the real move, so the
 * two follow the same rules. begin must come first, because until then board_ holds no pieces.
 */
#include "puzzles/slide/tray/tray_driver.h"

#include <random>

namespace tray {
namespace {

// std::to_string writes six decimals, so a free piece 2 at (1.5, 0) reads "2 1.500000,0.000000; "
// and smaller differences in position do not show.
std::string pieceState(int tag, const std::optional<Point>& origin, bool locked) {
    std::string s = std::to_string(tag) + (locked ? "* " : " ");
    s += origin ? std::to_string(origin->x) + "," + std::to_string(origin->y) : std::string("home");
    return s + "; ";
}

std::string stateOf(const Board& board) {
    std::string s;
    for (const Piece& p : board.pieces()) s += pieceState(p.tag, p.origin, p.locked);
    return s + (board.solved() ? "won" : "");
}

// Takes the piece at `position` and lets it go with its first unit on `cell`, or away from the
// board for cell -1; whether the board changed.
bool place(Board& board, int position, int cell) {
    if (position < 0 || position >= static_cast<int>(board.pieces().size()) || cell < -1 ||
        cell >= static_cast<int>(board.cellCount()))
        return false;
    const Piece& p = board.pieces()[static_cast<std::size_t>(position)];
    // Copied, not referenced, because pickUp clears the origin that p refers to.
    const std::optional<Point> before = p.origin;
    // Pieces without units are refused first, as front() below needs at least one offset.
    if (p.offsets.empty() || !board.pickUp(position)) return false;
    Point origin{1e9, 1e9};
    if (cell >= 0) {
        const Point at = board.cells()[static_cast<std::size_t>(cell)].pos;
        origin = {at.x - p.offsets.front().x, at.y - p.offsets.front().y};
    }
    board.drop(origin);
    // A drop moves this piece alone (home, or onto free cells).
    const std::optional<Point>& after = board.pieces()[static_cast<std::size_t>(position)].origin;
    // False when a piece from the tray goes back home or a placed one lands where it lay.
    return before.has_value() != after.has_value() ||
           (before && (before->x != after->x || before->y != after->y));
}

}  // namespace

std::vector<int> seededTrayOrder(int pieces, int levelId) {
    std::mt19937 random(static_cast<unsigned>(levelId));
    // The shift turns the generator's 32-bit value into 0 to 2147483647, which fits a non-negative
    // int.
    return trayOrder(pieces, levelId == 1, [&random] { return static_cast<int>(random() >> 1); });
}

bool TrayDriver::begin(int levelId) {
    levelId_ = levelId;
    board_ = build();
    return !board_.empty();
}

std::vector<puzzles::Move> TrayDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (board_.solved() || board_.held() >= 0) return out;
    for (int position = 0; position < static_cast<int>(board_.pieces().size()); ++position) {
        const Piece& p = board_.pieces()[static_cast<std::size_t>(position)];
        if (p.locked || p.offsets.empty()) continue;
        // The preview of the held piece rules out most cells cheaply; a drop confirms the rest.
        Board held = board_;
        // Once picked up on the copy, the piece no longer occupies its old cells, so moves that
        // overlap its present place are found too.
        if (!held.pickUp(position)) continue;
        for (int cell = 0; cell < static_cast<int>(board_.cellCount()); ++cell) {
            // The first unit lands on a free cell, or the piece does not fit.
            if (board_.cells()[static_cast<std::size_t>(cell)].fixed || held.occupant(cell) != 0) continue;
            const Point at = board_.cells()[static_cast<std::size_t>(cell)].pos;
            if (!held.preview({at.x - p.offsets.front().x, at.y - p.offsets.front().y}).fits) continue;
            Board trial = board_;
            // During the lesson drop can refuse what the preview accepted, and putting a piece
            // back where it lay changes nothing; neither is listed.
            if (place(trial, position, cell)) out.push_back({{position, cell}});
        }
        if (p.origin) out.push_back({{position, -1}});
    }
    if (!board_.tutorial() && board_.canHint()) out.push_back({{kHintMove}});
    return out;
}

bool TrayDriver::apply(const puzzles::Move& move) {
    // A hint has one value and a drop two, so {-1} is not confused with {position, -1}.
    if (move.values.size() == 1 && move.values[0] == kHintMove)
        return !board_.tutorial() && board_.hint().has_value();
    return move.values.size() == 2 && place(board_, move.values[0], move.values[1]);
}

std::optional<puzzles::Move> TrayDriver::hint() {
    if (board_.tutorial() || !board_.canHint()) return std::nullopt;
    return puzzles::Move{{kHintMove}};
}

std::vector<puzzles::Move> TrayDriver::solution() const {
    // Taken from a new board, so the moves are those from the start of the level, whatever has
    // been played.
    const Board fresh = build();
    std::vector<puzzles::Move> out;
    for (int position = 0; position < static_cast<int>(fresh.pieces().size()); ++position) {
        const Piece& p = fresh.pieces()[static_cast<std::size_t>(position)];
        // Landing the first unit on its first solution cell puts the origin on the anchor: with
        // the cell at (30, 10) and the anchor at (20, 10) the offset is (10, 0), and the drop
        // subtracts it again.
        if (!p.solution.empty()) out.push_back({{position, p.solution.front()}});
    }
    return out;
}

void TrayDriver::reset() {
    // Board::reset refuses a solved board; the level is then built anew, which also drops the
    // locks left by hints.
    if (board_.tutorial() || !board_.reset()) begin(levelId_);
}

// Every piece home and free, but those a hint locked on their anchor.
std::optional<std::string> TrayDriver::keptByReset() const {
    if (board_.solved() || board_.tutorial()) return std::nullopt;
    std::string s;
    for (const Piece& p : board_.pieces()) {
        const bool kept = board_.anchorLocked(p.tag);
        // Written in the format and tray order of state(), so the two strings can be compared
        // directly.
        s += pieceState(p.tag, kept ? std::optional<Point>(board_.anchor(p.tag)) : std::nullopt, kept);
    }
    return s;
}

std::string TrayDriver::state() const {
    return stateOf(board_);
}

}  // namespace tray
