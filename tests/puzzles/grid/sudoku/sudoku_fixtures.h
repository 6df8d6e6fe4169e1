// Number-grid test fixtures: a solved grid and levels cut from it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "puzzles/grid/sudoku/sudoku_level.h"

namespace sudoku::test {

// A valid solved grid, row 0 first.
inline int solvedDigit(int row, int col) {
    return (3 * (row % 3) + row / 3 + col) % 9 + 1;
}

// The solved grid with the given cells blank.
inline SudokuLevel levelWithBlanks(const std::vector<int>& blankCells) {
    SudokuLevel level;
    for (int i = 0; i < kCells; ++i) level.givens[static_cast<std::size_t>(i)] = solvedDigit(i / 9, i % 9);
    std::vector<int> cells = blankCells;
    std::sort(cells.begin(), cells.end());
    for (int cell : cells) {
        level.givens[static_cast<std::size_t>(cell)] = 0;
        level.blanks.push_back(cell);
        level.solution.push_back(solvedDigit(cell / 9, cell % 9));
    }
    return level;
}

}  // namespace sudoku::test
