// The tutorial's finger demonstration of one guide path as a timeline of plain steps; the layer
// turns each into a finger action (place, press frames, move, release frames, wait, hide) and
// starts the demonstration again at Restart.
#pragma once

#include <vector>

#include "puzzles/line/colorlink/connect_level.h"

namespace colorlink {

struct DemoStep {
    enum class Kind { Place, PressFrames, Wait, MoveTo, ReleaseFrames, Hide, Restart };
    Kind kind = Kind::Wait;
    // Place and MoveTo: the cell whose centre the finger goes to. A wrap step aims one cell past the
    // edge next to the previous cell, so the position may lie just off the board.
    CellPos cell;
    float seconds = 0;
};

// Whether a level teaches with the finger: level 1 of the first difficulty of each variant (classic
// 0, bridge 7, wrap-around 9, hexagon board 11).
bool teachesOn(int difficulty, int level);

// The steps for a guide path on a board of the given size; with press the finger first presses.
// An empty guide gives no steps.
std::vector<DemoStep> guideDemoSteps(const std::vector<CellPos>& guide, int boardSize, bool press);

}  // namespace colorlink
