// A hexagon-pieces level read from its JSON level file ("qz_level" entries of "qz_blockArray"
// cells and "qz_nodeArray" anchors, coordinates in half board units). A level that breaks the
// board's rules comes back empty with a log line, so nothing half-built can be played.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/slide/tray/tray_board.h"

namespace hexagon {

inline constexpr int kFixedTag = 20000;
inline constexpr int kMaxPieces = 10;
// A level holds at most this many cells, pre-filled ones included (every touch tests them all).
inline constexpr int kMaxCells = 1000;
// Cell and anchor coordinates lie within this many board units of the board's centre either way.
inline constexpr double kMaxCoordinate = 1080;

struct LevelFile {
    std::string path;  // relative to the asset root
    int entry = 0;
};

// The file and entry of a level id; nullopt for ids that have no file (0 and below, 401 to 10000).
std::optional<LevelFile> levelFile(int levelId);

using tray::Point;

struct CellData {
    int tag = 0;  // 100 x piece + k, or kFixedTag and above for a pre-filled cell; below 100: no piece
    Point pos;    // board units

    bool fixed() const { return tag >= kFixedTag; }
    int piece() const { return fixed() ? 0 : tag / 100; }
};

struct Level {
    std::vector<CellData> cells;  // file order
    std::vector<Point> anchors;   // anchor of piece k at index k - 1

    bool empty() const { return anchors.empty(); }
    int pieces() const { return static_cast<int>(anchors.size()); }
};

// Valid when the entry exists and is an object, its 1 to 10 anchors carry the tags 1..n once
// each, every cell is fixed, of no piece (tag 0 to 99, still to be covered for the win) or of a
// piece 1..n, and every piece has at least one cell.
// Missing "qz_tag", "qz_x" or "qz_y" read as 0; elements that are not objects are skipped.
Level parseLevel(const std::string& json, int entry, int levelId);

}  // namespace hexagon
