// Box-pushing level: cell codes, directions and the reader of the nine LOCALSTC_sokoban records of a
// level.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/common/directions.h"
#include "puzzles/common/level_records.h"

namespace sokoban {

// Move directions; up is towards higher rows (row 0 is the bottom row on screen).
using puzzles::kDown;
using puzzles::kLeft;
using puzzles::kRight;
using puzzles::kUp;
using puzzles::reverseDirection;

inline constexpr bool isDirection(int d) {
    return d >= kUp && d <= kRight;
}
// Row and column step of a direction; (0, 0) for a value that is not one.
int rowStep(int d);
int colStep(int d);

// Cell codes of the level text. kBoxOnGoal only occurs in level data: the board splits it.
inline constexpr int kVoid = -1;
inline constexpr int kFloor = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kBox = 2;
inline constexpr int kGoal = 3;
inline constexpr int kBoxOnGoal = 4;
inline constexpr int kWall = 5;

inline constexpr int kMaxSide = 9;

// The fields of one LOCALSTC_sokoban record the reader uses: the nine cell strings and the last
// string (the solution, read from record 9L only).
using SokobanRecord = puzzles::LevelRecord<9>;
using SokobanRecordLookup = puzzles::RecordLookup<9>;

struct SokobanLevel {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<int>> cells;  // [row][column], every row `cols` long
    std::vector<int> solution;            // directions
    std::vector<bool> solutionPushes;     // per solution step: written in upper case (a push)
    std::string solutionText;

    bool operator==(const SokobanLevel&) const = default;
};

// Reads level `levelId` from records 9L, 9L - 1, ..., 9L - 8; the first record found is row 0.
// "" appends nothing, "9" is a void cell, anything else its leading integer. Rows that are missing
// or shorter than the board's width are padded with void cells (logged); codes outside -1..5 are
// logged and read as void.
SokobanLevel parseSokobanLevel(int levelId, const SokobanRecordLookup& lookup);

// "rRu" -> right, right, up; characters other than u, d, l, r in either case are dropped. `pushes`,
// when given, receives one flag per step: true for an upper-case letter.
std::vector<int> parseSokobanSolution(std::string_view text, std::vector<bool>* pushes = nullptr);

// Tile scale for the larger board side n: 0.9 for 4 down to 0.6 for 9, 1.0 otherwise.
float sokobanBoardScale(int rows, int cols);

// The swipe direction of a touch delta: the larger axis wins, a tie goes vertical.
int swipeDirection(float dx, float dy);

}  // namespace sokoban
