// Number-grid level: the reader of the nine LOCALSTC_Sudu records of a level, and the saved-progress
// strings ("Sudoku_FillIn", "Sudoku_HintUse") with their checks.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/common/level_records.h"

namespace sudoku {

inline constexpr int kSide = 9;
inline constexpr int kCells = 81;

// Cell index of (row, column); row 0 is the bottom row.
inline constexpr int cellIndex(int row, int col) {
    return kSide * row + col;
}

// The 18 strings of one record: givens of columns 0..8, then the solutions of the blanks.
using SudokuRecord = puzzles::LevelRecord<18>;
using SudokuRecordLookup = puzzles::RecordLookup<18>;

struct SudokuLevel {
    std::array<int, kCells> givens{};  // 0 for a blank
    std::vector<int> blanks;           // cell indices of the blanks, ascending
    std::vector<int> solution;         // one digit per blank

    bool valid() const { return !blanks.empty() || givens[0] != 0; }
    bool operator==(const SudokuLevel&) const = default;
};

// Reads level `levelId` from records 9L (row 0) to 9L - 8. A missing record, a given or a blank's
// solution outside 1..9 gives a log line and an empty level (no cells).
SudokuLevel parseSudokuLevel(int levelId, const SudokuRecordLookup& lookup);

// "3_0_7"; an empty list is "".
std::string formatList(const std::vector<int>& values);
// The saved ints of a list; "" and "null" give none.
std::vector<int> parseList(std::string_view text);

struct SavedProgress {
    int levelId = -1;
    std::string fillIn = "0";
    std::string hintUse = "0";

    bool operator==(const SavedProgress&) const = default;
};

struct Progress {
    std::vector<int> entered;  // per blank, 0 when empty
    std::vector<int> hints;    // per blank, 1 when revealed by a hint

    bool operator==(const Progress&) const = default;
};

// The progress to start level `levelId` with: the saved one when it names this level (never levels 1
// and 2) and passes the checks (one entry per blank, digits 0..9, flags 0..1, a hinted blank holding
// its solution); otherwise zeros, with a log line when a save for this level was rejected.
Progress restoreProgress(int levelId, const SudokuLevel& level, const SavedProgress& saved);

}  // namespace sudoku
