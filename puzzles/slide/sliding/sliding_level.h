// A sliding-block level read from its eight `LOCALSTC_escape` records: the N x N grid of block ids
// and the blocks in id order. A level that breaks the board's rules comes back empty (n == 0) with a
// log line, so no block is ever built from a partial or inconsistent grid.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/slide/sliding/sliding_types.h"

namespace sliding {

// Strings 1 to 6 of the records 8L, 8L-1, ..., 8L-7 in that order; nullopt for an absent record.
using RecordRows = std::array<std::optional<std::vector<std::string>>, 8>;

struct Level {
    int n = 0;
    std::vector<std::vector<int>> grid;  // grid[row][column], row 0 at the bottom; 0 is free
    std::vector<Block> blocks;           // block k at index k-1; positions are left to the board
    int goalColumn = -1;
    int goalRow = -1;

    bool empty() const { return n == 0; }
};

// The record ids of a level, 8L first; empty for a level id whose records cannot exist.
std::vector<int> levelRecordIds(int levelId);

// Reads the rows. A board is valid when N is 4, 5 or 6, the first N present records each hold
// exactly N cells in strings 1 to N, later records are empty, the ids run 1..B without a gap, every
// block is a straight unbroken run of two or more cells, and block 1 (the target) lies in a row.
Level parseLevel(const RecordRows& rows, int levelId);

}  // namespace sliding
