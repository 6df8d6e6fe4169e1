// Breadth-first search for a shortest swipe sequence that solves a dash-maze board.
#pragma once

#include <optional>
#include <vector>

#include "puzzles/grid/dashmaze/dash_board.h"

namespace dashmaze {

// The moves, or nothing when no sequence solves the board within `maxStates` distinct positions.
// Moves that leave the position unchanged are never tried twice.
std::optional<std::vector<int>> solveDash(const DashBoard& start, int maxStates = 200000);

}  // namespace dashmaze
