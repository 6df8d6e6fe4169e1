// A tangram level read from its JSON level file: unit triangles with a rotation and the colour code
// of their solution class, and one anchor per piece (coordinates in half board units), plus the
// per-level sizes of `LOCALSTC_qiqiaosize`. A level that breaks the rules comes back empty with a
// log line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/slide/tray/tray_board.h"

namespace tangram {

inline constexpr int kMaxPieces = 10;
// A level holds at most this many cells, those of no piece included (every touch tests them all).
inline constexpr int kMaxCells = 1000;
// Cell and anchor coordinates lie within this many layer units of the board's centre either way.
inline constexpr double kMaxCoordinate = 1080;

struct LevelFile {
    std::string path;
    int entry = 0;
};

// Ids up to 10000 read file (id - 1) / 30 + 1 at entry (id - 1) mod 30; 10001 on the challenge file.
std::optional<LevelFile> levelFile(int levelId);

struct Sizes {
    double boardScale = 0.85;
    double traySize = 0;  // tray scale in board scales; 0 uses the count factor
};
// Percent strings read as leading digits; an empty string gives the default. A level without a
// record uses Sizes{}, so no tray size is carried over from the level before.
Sizes readSizes(const std::string& board, const std::string& tray);

// The class (0 to 9) of a colour code; -1 for a code outside the table.
int solutionClass(int r, int g, int b);

using tray::Point;

struct Unit {
    int tag = 0;  // 100 x piece + serial in file order; 0 for a triangle of no class
    int rotation = 0;
    Point pos;  // board units

    int piece() const { return tag / 100; }
};

struct Level {
    std::vector<Unit> cells;
    std::vector<Point> anchors;  // piece k at index k - 1

    bool empty() const { return anchors.empty(); }
    int pieces() const { return static_cast<int>(anchors.size()); }
};

// Valid when the entry is an object with 1 to 10 anchors numbered 1..n (qz_tag / 100000), every
// cell has a rotation of 0, 90, 180 or 270 and no class (no "qz_r", or a code outside the table:
// still to be covered for the win) or the class of a piece 1..n, and every piece has cells.
Level parseLevel(const std::string& json, int entry, int levelId);

}  // namespace tangram
