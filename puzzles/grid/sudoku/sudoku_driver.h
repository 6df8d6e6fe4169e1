// The number-grid model behind the common driver shape. A move is {cell, digit, pencil}: select
// the cell (0..80, row-major), set the pencil mode to `pencil` (0 or 1) and press the digit (1..9),
// or with digit 0 erase the cell; only unlocked cells are listed. {kHintMove} takes the game's hint,
// which reveals the selected blank (else a random one) and locks it. The stored solution enters
// every blank's digit. state() is the digits and pencil marks; the selection is left out (a reset
// selects a random blank). Reset is the game's: the blanks a hint revealed keep their digit.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/common/random_source.h"
#include "puzzles/grid/sudoku/sudoku_board.h"

namespace sudoku {

class SudokuDriver : public puzzles::GameDriver {
  public:
    static constexpr int kHintMove = -1;

    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level with no progress; false when it is empty.
    bool start(const SudokuLevel& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.won(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  private:
    SudokuLevel level_;
    int levelId_ = 0;
    SudokuBoard board_;
    puzzles::SeededRandom random_;
};

}  // namespace sudoku
