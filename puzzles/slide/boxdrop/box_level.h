// A box-dropping level read from its `LOCALSTC_ModeBox` string "N|group 1|...|group N|steps": the
// 7 x 9 grid of group ids and the stored solution. A string that breaks the board's rules comes
// back empty (groups == 0) with a log line, so the board stays empty rather than half built.
#pragma once

#include <string>
#include <vector>

#include "puzzles/common/random_source.h"

namespace boxdrop {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kMinGroups = 2;
inline constexpr int kMaxGroups = 5;

// Column 0 is the left column, row 0 the bottom row.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// One swap of the solution.
struct Step {
    Cell a;
    Cell b;
    bool operator==(const Step&) const = default;
};

inline bool inBoard(Cell c) {
    return c.column >= 0 && c.column < kColumns && c.row >= 0 && c.row < kRows;
}
// The record list index: column x 9 + row.
inline int cellIndex(Cell c) {
    return c.column * kRows + c.row;
}
inline bool neighbours(Cell a, Cell b) {
    const int dc = a.column > b.column ? a.column - b.column : b.column - a.column;
    const int dr = a.row > b.row ? a.row - b.row : b.row - a.row;
    return dc + dr == 1;
}

struct Level {
    int groups = 0;
    std::vector<int> values;  // kCells group ids by cellIndex; 0 is empty
    std::vector<Step> steps;  // the solution in order; its length is the move limit

    bool empty() const { return groups == 0; }
};

// Valid when N is 2 to 5, there are exactly N + 2 fields, every cell is on the board and in one
// group only, and every step swaps two neighbouring cells (the only swaps a swipe can make).
// Numbers read as strtol does, so a cell text that is not a number is 0.
Level parseLevel(const std::string& text, int levelId);

// The image numbers of groups 1..N: one row of the fixed table for N drawn with random.intIn,
// shuffled with its C library draws. Any other N gives 1..10 unshuffled.
std::vector<int> drawColours(int groups, puzzles::RandomSource& random);

}  // namespace boxdrop
