// Gap route of the hexagon board: an A* search over an N by N grid of hexagon columns (odd columns
// half a cell higher), steps of cost 10 and the estimate 10 * (|dx| + |dy|). The open list is kept
// sorted by F, a node going in front of the first one with an F as large, so among equal F the
// node pushed last is taken first; neighbours are tried (x-1,y), (x,y+1), (x,y-1), (x+1,y),
// (x+1,y+s), (x-1,y+s) with s = +1 in odd columns and -1 in even ones. An open node reached more
// cheaply takes the lower cost and its new place in the list. The same grid and ends always give
// the same route.
#pragma once

#include <vector>

#include "puzzles/line/colorlink/connect_level.h"

namespace colorlink {

// Grid values, indexed [x * n + y].
enum HexGridValue : int { kGridFree = 0, kGridWall = 1, kGridStart = 2, kGridEnd = 3 };

struct APath {
    // The route from start to end, both included, in walking order; empty when walls cut them
    // apart or an end lies outside the grid.
    static std::vector<CellPos> findPath(const std::vector<int>& grid, int n, CellPos start, CellPos end);
};

}  // namespace colorlink
