// Number-grid board: the cells of one level, selection and highlighting, digit entry with pencil
// marks, conflicts, the win test, hints, reset and the progress to save.
//
// The layer turns a cell tap into select(), a digit-pad touch into press(), the delete and pencil
// buttons into erase() and togglePencil(), and draws every cell from background(), digitColour(),
// value() and pencilMarks(). Highlights and conflict colours are derived from the board as it stands,
// with one exception: restored progress is marked in cell order, so of two restored digits that
// conflict only the later one is red until a digit entered, removed or revealed involves the earlier
// one. Once won, the board takes no more input.
#pragma once

#include <array>
#include <cstdint>

#include "puzzles/common/random_source.h"
#include "puzzles/grid/sudoku/sudoku_level.h"

namespace sudoku {

// Colour-table ints of the cell backgrounds.
enum class Background {
    Normal = 2,
    Selected = 4,
    Unit = 5,              // the selected cell's row, column and box
    SameDigit = 14,        // holds the selected digit, outside those units
    SameDigitInUnit = 15,  // holds the selected digit, inside them
};

// Colour-table ints of the big digits.
enum class DigitColour {
    Given = 3,
    Entered = 6,   // entered by the player or revealed by a hint
    Conflict = 7,  // an unlocked digit that stands elsewhere in one of its units
};

enum class PressResult {
    Ignored,   // won, nothing selected
    Locked,    // the selected cell is locked: "gmqz_sound04"
    Accepted,  // "gmqz_sound26"; save progress unless won
    Won,       // accepted and the level is solved
};

struct HintPick {
    bool given = false;  // false: nothing to reveal, not charged
    int cell = -1;
    bool won = false;

    bool operator==(const HintPick&) const = default;
};

class SudokuBoard {
  public:
    SudokuBoard() = default;
    SudokuBoard(const SudokuLevel& level, const Progress& progress);

    int value(int cell) const { return values_[static_cast<std::size_t>(cell)]; }
    bool locked(int cell) const { return locked_[static_cast<std::size_t>(cell)]; }
    // Bit d - 1 set: pencil mark d shown.
    std::uint16_t pencilMarks(int cell) const { return marks_[static_cast<std::size_t>(cell)]; }
    Background background(int cell) const;
    DigitColour digitColour(int cell) const;
    bool conflicts(int cell) const;

    int selectedRow() const { return selRow_; }
    int selectedCol() const { return selCol_; }
    bool pencilMode() const { return pencil_; }
    bool won() const { return won_; }
    const Progress& progress() const { return progress_; }

    // Selects a cell (locked cells too); false once won or off the board.
    bool select(int row, int col);
    void clearSelection() { selRow_ = selCol_ = -1; }
    PressResult press(int digit);
    // True when a digit or pencil marks were removed (save progress).
    bool erase();
    void togglePencil() { pencil_ = !pencil_; }

    // A hint has something to give: a blank not revealed yet (check before charging).
    bool canHint() const;
    // Reveals the selected unlocked blank, else a random unrevealed blank, which becomes selected.
    HintPick hint(puzzles::RandomSource& random);
    // Empties every blank not revealed by a hint, drops the pencil marks and selects a random empty
    // blank. Refused once won.
    bool reset(puzzles::RandomSource& random);
    // Selects a random empty blank; with none, the first wrong blank, else nothing.
    void selectInitial(puzzles::RandomSource& random);

    // What to store: this level's lists, or level id -1 once won.
    SavedProgress save(int levelId) const;

  private:
    int blankPos(int cell) const;
    bool inUnit(int a, int b) const;
    // Writes a cell's value and keeps the digit counts of its row, column and box.
    void place(int cell, int digit);
    void set(int cell, int digit);
    void checkWin();

    std::array<int, kCells> values_{};
    std::array<bool, kCells> locked_{};
    std::array<bool, kCells> given_{};
    std::array<std::uint16_t, kCells> marks_{};
    // How often each digit stands in each unit: rows 0-8, columns 9-17, boxes 18-26.
    std::array<std::array<std::uint8_t, 10>, 27> unitCounts_{};
    // Restored digits whose conflict the restore did not mark (an equal digit came later).
    std::array<bool, kCells> quiet_{};
    std::vector<int> blanks_;
    std::vector<int> solution_;
    Progress progress_;
    int selRow_ = -1;
    int selCol_ = -1;
    bool pencil_ = false;
    bool won_ = false;
};

}  // namespace sudoku
