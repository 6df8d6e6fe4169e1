// Colour-link level strings. Classic: "N|x|P"; bridge and wrap boards: "N|x|S|P". P lists the
// paths joined by "+" (path k has colour k), each as "x_y" points joined by ","; S lists cells
// ("x_y" joined by "+"). The first and last point of a path are its two dots.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colorlink {

// A board cell: x is the column from the left, y the row from the bottom, both from 0.
struct CellPos {
    int x = 0;
    int y = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// "No cell" as the touch mapping reports it.
inline constexpr CellPos kNoCell{-10, -10};
// Colour index of nothing; 0..14 are path colours.
inline constexpr int kNoColour = 15;
inline constexpr int kMaxBoardSize = 14;
inline constexpr int kMaxPaths = kNoColour;

using PathMap = std::map<int, std::vector<CellPos>>;

struct ConnectLevel {
    int size = 0;
    std::vector<CellPos> bridgeCells;
    PathMap solutionPaths;
};

enum class LevelForm {
    Classic,    // N|x|P
    WithCells,  // N|x|S|P
};

// Pieces between separators, empty ones and the one after the last separator included; "" and
// "null" give none.
std::vector<std::string> splitPieces(std::string_view text, char separator);

// Optional sign and digits at the start; the rest is ignored. None when there are no digits or
// the value does not fit an int.
std::optional<int> readLeadingInt(std::string_view piece);

// The level of a string, or none (with a log line) when the string is malformed: wrong piece
// count, a size outside 1..14, a point that is not two numbers or lies off the board, more paths
// than colours, a path of fewer than two points, dots that coincide, or a listed cell on the
// board's edge or on a dot.
std::optional<ConnectLevel> parseConnectLevel(std::string_view text, LevelForm form);

}  // namespace colorlink
