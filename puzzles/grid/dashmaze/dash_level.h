// Dash-maze level: cell codes, directions and the reader of the six LOCALSTC_rush records of a level.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/common/directions.h"
#include "puzzles/common/level_records.h"

namespace dashmaze {

// Swipe and slide directions; up is towards higher rows.
using puzzles::kDown;
using puzzles::kLeft;
using puzzles::kRight;
using puzzles::kUp;
using puzzles::reverseDirection;

inline constexpr bool isDirection(int d) {
    return d >= kUp && d <= kRight;
}

// Cell codes of the level data and of the live board.
inline constexpr int kVoid = -1;
inline constexpr int kEmpty = 0;
inline constexpr int kPainted = 1;  // in level data: a ball's start cell
inline constexpr int kObstacle = 11;
inline constexpr int kWall = 12;  // breakable
inline constexpr int kTurnUp = 21;
inline constexpr int kTurnDown = 22;
inline constexpr int kTurnLeft = 23;
inline constexpr int kTurnRight = 24;
inline constexpr int kPortal = 31;
inline constexpr int kKey = 41;
inline constexpr int kLock = 42;

inline constexpr bool isTurnTile(int code) {
    return code >= kTurnUp && code <= kTurnRight;
}
// The direction a turn tile sends a ball; 0 for other codes.
inline constexpr int turnDirection(int code) {
    return isTurnTile(code) ? code - 20 : 0;
}
// Cells that must become painted before the level is solved. Any code outside the known set is an
// inert cell: it blocks balls and cannot be painted.
bool isPaintable(int code);

// Largest board side the screen lays out.
inline constexpr int kMaxSide = 6;

// The fields of one LOCALSTC_rush record the reader uses: strings 1 to 7 and the last string.
using DashRecord = puzzles::LevelRecord<7>;
using DashRecordLookup = puzzles::RecordLookup<7>;

struct DashLevel {
    int rows = 0;
    int cols = 0;
    // One code per cell, column-major (index = column * rows + row), row 0 at the bottom.
    std::vector<int> cells;
    std::vector<int> solution;  // directions

    int size() const { return static_cast<int>(cells.size()); }
    bool operator==(const DashLevel&) const = default;
};

// Reads level `levelId` from records 6L down to 6L - 5. Bad data (no value >= 0, no or bad size,
// window past the values read) gives a log line; cells outside the values read are void, and a level
// without a usable size is empty.
DashLevel parseDashLevel(int levelId, const DashRecordLookup& lookup);

// "w.d..x.s" -> up, right, down: pieces other than w, s, a, d are dropped; "" and "null" give none.
std::vector<int> parseDashSolution(std::string_view text);

// The inverse of parseDashSolution for well-formed solutions.
std::string formatDashSolution(const std::vector<int>& solution);

}  // namespace dashmaze
