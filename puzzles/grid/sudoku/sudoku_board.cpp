/*
 * Keeps the state of one number grid: the digits, a count of every digit in each row, column and
 * box, and the player's progress, held as lists parallel to the blanks. Digits typed, erased or
 * hinted pass through set, which uses place to keep grid and counts in step and then records the
 * entry. Conflicts are read from those counts, while the win compares the entries with the
 * solution. Entering and erasing need a selected cell, and once the win is set the board refuses
 * further changes.
 */
#include "puzzles/grid/sudoku/sudoku_board.h"

#include <algorithm>

#include "puzzles/common/model_log.h"

namespace sudoku {

SudokuBoard::SudokuBoard(const SudokuLevel& level, const Progress& progress)
    : blanks_(level.blanks), solution_(level.solution), progress_(progress) {
    // Both lists are indexed by blank position, so one of the wrong length makes the pair unusable
    // and the hints are dropped with the entries.
    if (progress_.entered.size() != blanks_.size() || progress_.hints.size() != blanks_.size()) {
        puzzles::logWarn("number grid: progress lists do not match the blanks, starting empty");
        progress_ = {std::vector<int>(blanks_.size(), 0), std::vector<int>(blanks_.size(), 0)};
    }
    for (int i = 0; i < kCells; ++i) {
        place(i, level.givens[static_cast<std::size_t>(i)]);
        given_[static_cast<std::size_t>(i)] = level.givens[static_cast<std::size_t>(i)] != 0;
        locked_[static_cast<std::size_t>(i)] = given_[static_cast<std::size_t>(i)];
    }
    for (std::size_t k = 0; k < blanks_.size(); ++k) {
        const auto cell = static_cast<std::size_t>(blanks_[k]);
        // The clamp keeps a restored value usable as an index into the digit counts.
        place(blanks_[k], std::clamp(progress_.entered[k], 0, 9));
        locked_[cell] = progress_.hints[k] == 1;
    }
    // The restore marks each digit against the givens and the blanks before it in cell order.
    for (std::size_t k = 0; k < blanks_.size(); ++k) {
        const int cell = blanks_[k];
        const int v = values_[static_cast<std::size_t>(cell)];
        if (v == 0 || locked_[static_cast<std::size_t>(cell)] || !conflicts(cell)) continue;
        bool before = false;
        for (int i = 0; i < kCells && !before; ++i) {
            if (i == cell || values_[static_cast<std::size_t>(i)] != v || !inUnit(i, cell)) continue;
            before = given_[static_cast<std::size_t>(i)] || i < cell;
        }
        // With the same digit restored in blanks 3 and 5 of the top row, cell 5 sees an earlier
        // match and shows the conflict, while cell 3 stays quiet.
        quiet_[static_cast<std::size_t>(cell)] = !before;
    }
}

// Binary search, so the blanks must be in ascending cell order. Gives -1 for a cell that is not a
// blank.
int SudokuBoard::blankPos(int cell) const {
    auto it = std::lower_bound(blanks_.begin(), blanks_.end(), cell);
    return it != blanks_.end() && *it == cell ? static_cast<int>(it - blanks_.begin()) : -1;
}

// A cell counts as sharing a unit with itself, so callers that mind must exclude it.
bool SudokuBoard::inUnit(int a, int b) const {
    const int ra = a / kSide, ca = a % kSide, rb = b / kSide, cb = b % kSide;
    return ra == rb || ca == cb || (ra / 3 == rb / 3 && ca / 3 == cb / 3);
}

bool SudokuBoard::conflicts(int cell) const {
    const int v = value(cell);
    if (v == 0) return false;
    // The cell counts once in each of its units: a second one there is a conflict.
    const int row = cell / kSide, col = cell % kSide;
    const int units[3] = {row, kSide + col, 2 * kSide + (row / 3) * 3 + col / 3};
    for (int u : units)
        if (unitCounts_[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] > 1) return true;
    return false;
}

// The selected cell wins over the other highlights. An empty selection has v of 0, which keeps
// other empty cells from lighting up as equal digits.
Background SudokuBoard::background(int cell) const {
    if (selRow_ < 0) return Background::Normal;
    const int sel = cellIndex(selRow_, selCol_);
    if (cell == sel) return Background::Selected;
    const int v = value(sel);
    const bool same = v > 0 && value(cell) == v;
    if (inUnit(cell, sel)) return same ? Background::SameDigitInUnit : Background::Unit;
    return same ? Background::SameDigit : Background::Normal;
}

// Givens and hinted cells never take the conflict colour; a clash shows on the player's own digit
// unless it is quiet.
DigitColour SudokuBoard::digitColour(int cell) const {
    if (given_[static_cast<std::size_t>(cell)]) return DigitColour::Given;
    if (!locked(cell) && conflicts(cell) && !quiet_[static_cast<std::size_t>(cell)])
        return DigitColour::Conflict;
    return DigitColour::Entered;
}

bool SudokuBoard::select(int row, int col) {
    if (won_ || row < 0 || row >= kSide || col < 0 || col >= kSide) return false;
    selRow_ = row;
    selCol_ = col;
    return true;
}

void SudokuBoard::place(int cell, int digit) {
    const int row = cell / kSide, col = cell % kSide;
    // Rows, columns and boxes share one index range: cell 43 is row 4, column 7, giving units 4,
    // 16 and 23.
    const int units[3] = {row, kSide + col, 2 * kSide + (row / 3) * 3 + col / 3};
    int& here = values_[static_cast<std::size_t>(cell)];
    for (int u : units) {
        // The old digit must leave the counts before it is overwritten, or conflicts would go on
        // seeing it. Zero is not counted.
        if (here != 0) --unitCounts_[static_cast<std::size_t>(u)][static_cast<std::size_t>(here)];
        if (digit != 0) ++unitCounts_[static_cast<std::size_t>(u)][static_cast<std::size_t>(digit)];
    }
    here = digit;
}

// Does not check the lock; callers do that first.
void SudokuBoard::set(int cell, int digit) {
    place(cell, digit);
    quiet_[static_cast<std::size_t>(cell)] = false;
    // An equal digit put into one of its units marks a quiet digit after all.
    for (int i = 0; i < kCells && digit != 0; ++i) {
        if (quiet_[static_cast<std::size_t>(i)] && values_[static_cast<std::size_t>(i)] == digit &&
            inUnit(i, cell))
            quiet_[static_cast<std::size_t>(i)] = false;
    }
    const int k = blankPos(cell);
    if (k >= 0) progress_.entered[static_cast<std::size_t>(k)] = digit;
}

void SudokuBoard::checkWin() {
    // Entries and solution are both in blank order. A full grid without conflicts is not enough if
    // it differs from the solution.
    won_ = progress_.entered == solution_;
}

PressResult SudokuBoard::press(int digit) {
    if (won_ || selRow_ < 0 || digit < 1 || digit > 9) return PressResult::Ignored;
    const int cell = cellIndex(selRow_, selCol_);
    if (locked(cell)) return PressResult::Locked;
    auto& marks = marks_[static_cast<std::size_t>(cell)];
    if (pencil_) {
        set(cell, 0);
        // Toggles one bit per digit: 3 flips bit 2, value 4, so a second press removes the note.
        marks ^= static_cast<std::uint16_t>(1u << (digit - 1));
        return PressResult::Accepted;
    }
    marks = 0;
    // Pressing the digit already there erases it.
    if (value(cell) == digit) {
        set(cell, 0);
        return PressResult::Accepted;
    }
    set(cell, digit);
    checkWin();
    return won_ ? PressResult::Won : PressResult::Accepted;
}

bool SudokuBoard::erase() {
    if (won_ || selRow_ < 0) return false;
    const int cell = cellIndex(selRow_, selCol_);
    if (locked(cell)) return false;
    set(cell, 0);
    marks_[static_cast<std::size_t>(cell)] = 0;
    return true;
}

bool SudokuBoard::canHint() const {
    if (won_) return false;
    return std::find(progress_.hints.begin(), progress_.hints.end(), 0) != progress_.hints.end();
}

HintPick SudokuBoard::hint(puzzles::RandomSource& random) {
    HintPick pick;
    if (!canHint()) return pick;
    // An unlocked selected cell takes the hint, even if it already holds a digit; otherwise an
    // unhinted blank is drawn at random. canHint has ensured the candidates are not empty.
    int k = selRow_ >= 0 && !locked(cellIndex(selRow_, selCol_)) ? blankPos(cellIndex(selRow_, selCol_)) : -1;
    if (k < 0) {
        std::vector<int> candidates;
        for (std::size_t i = 0; i < progress_.hints.size(); ++i) {
            if (progress_.hints[i] == 0) candidates.push_back(static_cast<int>(i));
        }
        k = candidates[static_cast<std::size_t>(random.intIn(0, static_cast<int>(candidates.size()) - 1))];
    }
    const int cell = blanks_[static_cast<std::size_t>(k)];
    set(cell, solution_[static_cast<std::size_t>(k)]);
    // The saved flag lets the constructor lock the cell again after a restore.
    progress_.hints[static_cast<std::size_t>(k)] = 1;
    locked_[static_cast<std::size_t>(cell)] = true;
    selRow_ = cell / kSide;
    selCol_ = cell % kSide;
    checkWin();
    pick.given = true;
    pick.cell = cell;
    pick.won = won_;
    return pick;
}

// Hinted digits survive. The new selection comes last because it looks for entries already
// cleared.
bool SudokuBoard::reset(puzzles::RandomSource& random) {
    if (won_) return false;
    for (std::size_t k = 0; k < blanks_.size(); ++k) {
        if (progress_.hints[k] == 1) continue;
        progress_.entered[k] = 0;
        place(blanks_[k], 0);
    }
    marks_.fill(0);
    quiet_.fill(false);
    selectInitial(random);
    return true;
}

void SudokuBoard::selectInitial(puzzles::RandomSource& random) {
    std::vector<int> empty;
    for (std::size_t k = 0; k < blanks_.size(); ++k) {
        if (progress_.entered[k] < 1) empty.push_back(blanks_[k]);
    }
    int cell = -1;
    if (!empty.empty()) {
        cell = empty[static_cast<std::size_t>(random.intIn(0, static_cast<int>(empty.size()) - 1))];
    } else {
        // With no blank empty, the first wrong entry is selected; if all are right, the selection
        // is cleared.
        for (std::size_t k = 0; k < blanks_.size() && cell < 0; ++k) {
            if (progress_.entered[k] != solution_[k]) cell = blanks_[k];
        }
    }
    if (cell < 0) {
        clearSelection();
        return;
    }
    selRow_ = cell / kSide;
    selCol_ = cell % kSide;
}

SavedProgress SudokuBoard::save(int levelId) const {
    SavedProgress s;
    // A won board saves -1 in place of its level id.
    s.levelId = won_ ? -1 : levelId;
    s.fillIn = formatList(progress_.entered);
    s.hintUse = formatList(progress_.hints);
    return s;
}

}  // namespace sudoku
