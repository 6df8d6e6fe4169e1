// A rolling-ball level read from its eight `LOCALSTC_Ball` records: the start board and the answer
// board as column-major grids (index column x rows + row, row 0 at the bottom) and the par. A level
// that breaks the board's rules comes back empty (size == 0) with a log line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/common/directions.h"

namespace rolling {

// Direction codes; up is towards higher rows.
using puzzles::kDown;
using puzzles::kLeft;
using puzzles::kRight;
using puzzles::kUp;
using puzzles::reverseDirection;

// Tile types: value / 100.
inline constexpr int kStart = 1;
inline constexpr int kGoal = 2;
inline constexpr int kFixed = 3;
inline constexpr int kMovable = 4;

// One record as the table holds it: start strings 1-8, answer strings 9-16 and the last int.
struct BallRecord {
    std::array<std::string, 8> start;
    std::array<std::string, 8> answer;
    int par = 0;
};
// Records 8L, 8L-1, ..., 8L-7 in that order (board rows 0 to 7); nullopt for an absent record.
using BallRecords = std::array<std::optional<BallRecord>, 8>;

// The record ids of a level, 8L first; empty for a level id whose records cannot exist.
std::vector<int> levelRecordIds(int levelId);

// "" and "null" give nothing, otherwise the pieces between "_" read as leading base-10 digits:
// two or more pieces give piece 0 x 100 + piece 1, one piece its value.
std::optional<int> parseCell(const std::string& text);

// The direction codes of a pipe kind's ports, in port order; empty for a kind outside 1 to 10.
std::vector<int> portDirections(int kind);

struct Level {
    int size = 0;             // columns = rows: 4, 5 or 6
    std::vector<int> board;   // size x size cell values, 0 empty
    std::vector<int> answer;  // the same cells in the solution
    int par = 0;

    bool empty() const { return size == 0; }
};

// Valid when the board is a 4, 5 or 6 square in the lower left of the 8 x 8 block with "-1" around
// it, the answer fills exactly the same cells, every cell is "0" or a type 1-4 with a kind 1-10, and
// each board holds one start and one goal on a single-port kind (1-4).
Level parseLevel(const BallRecords& records, int levelId);

}  // namespace rolling
