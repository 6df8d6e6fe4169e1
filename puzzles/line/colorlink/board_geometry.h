// Where the cells of a square colour-link board lie, and which cell a touch location falls on.
#pragma once

#include "puzzles/line/colorlink/connect_level.h"

namespace colorlink {

struct Point {
    float x = 0;
    float y = 0;
};

struct BoardGeometry {
    int cols = 0;
    int rows = 0;
    float left = 0;
    float bottom = 0;
    float cellWidth = 0;
    float cellHeight = 0;

    // N by N cells of (windowWidth - 2 margin) / N, centred across the window, lower edge at bottom.
    static BoardGeometry square(float windowWidth, float margin, float bottom, int n);

    float right() const { return left + static_cast<float>(cols) * cellWidth; }
    float top() const { return bottom + static_cast<float>(rows) * cellHeight; }
    Point centre(CellPos cell) const;
    // The cell under a location: locations up to 100 units outside the board clamp to the edge
    // cells, farther ones (and any location on a board without cells) give kNoCell. The last
    // units before the right and top edges belong to the last column and row.
    CellPos cellAt(Point location) const;
};

}  // namespace colorlink
