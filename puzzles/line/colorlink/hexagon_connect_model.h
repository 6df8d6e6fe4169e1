// Hexagon-board colour link: the core board on hexagon columns. Odd columns stand half a cell
// higher; on a board of odd N they hold one cell less. Each cell has six neighbours; a drag that
// jumps over cells is completed by the A* gap route (APath) through free cells; the release
// completes over the six neighbours; the board is won when the paths cover every cell.
//
// How a layer drives it (everything else as ConnectCoreModel):
//   read the tags of the level file's root children (hexLevelFile), decodeHexLevel(tags), then
//   build(level, pack 11 and level 1). A level that does not decode leaves no board: show the
//   message and go back to the list.
//   HexGeometry::cellAt(location) for touches; draw each cell at centre(), a segment from a cell's
//   centre towards the previous point's centre (segmentRotation, length the distance between them).
//   After a release that does not win, checkIsFull(empty) tells whether to blink the empty cells
//   and show the mistake popup (or its label).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/connect_core_model.h"

namespace colorlink {

inline constexpr int kMaxHexBoardSize = 9;  // a row is one digit of a tag

// Tag of a level-file child: (x + 1) * 100000 + (y + 1) * 10000 + key, the key's hundreds the
// colour plus one and its last two digits the cell's order within the path.
inline constexpr int hexTag(CellPos p, int colour, int order) {
    return (p.x + 1) * 100000 + (p.y + 1) * 10000 + (colour + 1) * 100 + order;
}

// The level of the children's tags, in child order (a later child with a key already seen moves
// that cell). N is the rounded square root of the number of keys. None, with a log line, when a
// tag does not decode to a cell of the board and a colour, a cell is used twice, the paths leave
// a cell uncovered, a path has fewer than two cells or steps to a cell that is no neighbour.
std::optional<ConnectLevel> decodeHexLevel(const std::vector<int>& tags);

// "Game_ConnectHexagon/level%d.csb" for the hexagon levels counted from 1: the level id less the
// levels of game 100's difficulties before the first hexagon one (55 in the sample mode table).
std::string hexLevelFile(int number);

// Whether (x, y) is a cell of a hexagon board of size n.
bool isHexCell(int n, CellPos p);
// The neighbour test of a drag step: b - a is one of the six offsets of a's column.
bool isValidDir(CellPos a, CellPos b);

struct HexGeometry {
    int n = 0;
    float scale = 0;  // 915 / (171 N + 60): 1 for N = 5
    float left = 0;   // (window width - 915) / 2
    float bottom = 0;

    static HexGeometry make(float windowWidth, float boardBottom, int n);
    Point centre(CellPos p) const;
    // The cell with the nearest centre, when the location lies within a hexagon's outer radius of
    // it; else kNoCell.
    CellPos cellAt(Point location) const;
    // Clockwise degrees that turn a segment standing on `here` to point at `previous`.
    static float segmentRotation(Point here, Point previous);
};

class HexagonConnectModel : public ConnectCoreModel {
  public:
    // Every colour joined while some cells are empty: the empty cells, in column then row order.
    bool checkIsFull(std::vector<CellPos>& empty) const;
    // The A* grid for a gap from start to end: coloured cells and the missing cells are walls.
    std::vector<int> initCollide(CellPos start, CellPos end) const;
    std::vector<CellPos> findPath(CellPos start, CellPos end) const;
    // Touches map to cells or to nothing: no clamping to the edge.
    CellPos transformPos(CellPos p) const override { return p; }

  protected:
    bool isBoardCell(CellPos p) const override { return isHexCell(cols, p); }
    bool isNeighbour(CellPos a, CellPos b) const override { return isValidDir(b, a); }
    std::vector<CellPos> completionNeighbours(CellPos p) const override;
    void fillGap(CellPos target) override;
    int winCellCount() const override;
};

}  // namespace colorlink
