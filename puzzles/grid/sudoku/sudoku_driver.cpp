/*
 * Plays the number grid through integer moves: a move is checked, replayed as select, pencil,
 * press and erase calls on the board, and the result is read back as text. Starting a level seeds
 * the random source with the level id, so replaying the same moves picks the same random cells.
 * The level is kept next to the board, because the solution, the restart and the text of what a
 * reset keeps are built from it.
 */
#include "puzzles/grid/sudoku/sudoku_driver.h"

namespace sudoku {

bool SudokuDriver::load(const puzzles::LevelTables& tables, int levelId) {
    return start(parseSudokuLevel(levelId, tables.lookup<18>("LOCALSTC_Sudu")), levelId);
}

bool SudokuDriver::start(const SudokuLevel& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    random_ = puzzles::SeededRandom(static_cast<std::uint32_t>(levelId));
    // One zero per blank in both lists: nothing entered and nothing revealed.
    const std::vector<int> none(level_.blanks.size(), 0);
    board_ = SudokuBoard(level_, Progress{none, none});
    board_.selectInitial(random_);
    return level_.valid();
}

std::vector<puzzles::Move> SudokuDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (board_.won()) return out;
    for (int cell = 0; cell < kCells; ++cell) {
        if (board_.locked(cell)) continue;
        for (int digit = 1; digit <= 9; ++digit) {
            out.push_back({{cell, digit, 0}});
            out.push_back({{cell, digit, 1}});
        }
        out.push_back({{cell, 0, 0}});
    }
    if (board_.canHint()) out.push_back({{kHintMove}});
    return out;
}

bool SudokuDriver::apply(const puzzles::Move& move) {
    if (move.values.size() == 1 && move.values[0] == kHintMove) return board_.hint(random_).given;
    if (move.values.size() != 3) return false;
    const int cell = move.values[0];
    const int digit = move.values[1];
    const bool pencil = move.values[2] == 1;
    if (cell < 0 || cell >= kCells || digit < 0 || digit > 9 || move.values[2] < 0 || move.values[2] > 1 ||
        board_.won() || board_.locked(cell))
        return false;
    // press() and erase() take no cell and work on the selection, so the cell is selected first.
    if (!board_.select(cell / kSide, cell % kSide)) return false;
    // The board can only flip its pencil mode, so it is flipped just when it differs from the
    // move's flag.
    if (board_.pencilMode() != pencil) board_.togglePencil();
    if (digit == 0) return board_.erase();
    const PressResult r = board_.press(digit);
    return r == PressResult::Accepted || r == PressResult::Won;
}

std::optional<puzzles::Move> SudokuDriver::hint() {
    if (!board_.canHint()) return std::nullopt;
    return puzzles::Move{{kHintMove}};
}

std::vector<puzzles::Move> SudokuDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (std::size_t k = 0; k < level_.blanks.size() && k < level_.solution.size(); ++k)
        out.push_back({{level_.blanks[k], level_.solution[k], 0}});
    return out;
}

void SudokuDriver::reset() {
    // The board refuses to reset once won; starting over then also drops the hinted digits and
    // reseeds the random source.
    if (!board_.reset(random_)) start(level_, levelId_);
}

// The givens, with the blanks a hint revealed holding their solution.
std::optional<std::string> SudokuDriver::keptByReset() const {
    if (board_.won()) return std::nullopt;
    std::string s;
    for (int cell = 0; cell < kCells; ++cell) {
        int digit = level_.givens[static_cast<std::size_t>(cell)];
        for (std::size_t k = 0; k < level_.blanks.size(); ++k) {
            if (level_.blanks[k] == cell && k < board_.progress().hints.size() &&
                board_.progress().hints[k] == 1)
                digit = level_.solution[k];
        }
        // The mark part is 0 because a reset drops pencil marks. The form matches state(): a kept
        // 7 is written 7:0.
        s += std::to_string(digit) + ":0 ";
    }
    return s;
}

std::string SudokuDriver::state() const {
    std::string s;
    for (int cell = 0; cell < kCells; ++cell)
        s += std::to_string(board_.value(cell)) + ":" + std::to_string(board_.pencilMarks(cell)) + " ";
    return s + (board_.won() ? "won" : "");
}

}  // namespace sudoku
