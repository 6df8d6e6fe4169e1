/*
 * Converts between cells and window coordinates for a board of equal cells, with x counted from
 * the left and y from the bottom.
 */
#include "puzzles/line/colorlink/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace colorlink {

namespace {

constexpr float kReach = 100.0f;

int lineOf(float v, float low, float step, int count) {
    if (v < low) return 0;
    const int i = static_cast<int>(std::floor((v - low) / step));
    return std::clamp(i, 0, count - 1);
}

}  // namespace

BoardGeometry BoardGeometry::square(float windowWidth, float margin, float bottom, int n) {
    BoardGeometry g;
    if (n <= 0) return g;
    g.cols = g.rows = n;
    g.cellWidth = g.cellHeight = (windowWidth - 2 * margin) / static_cast<float>(n);
    g.left = (windowWidth - static_cast<float>(n) * g.cellWidth) / 2;
    g.bottom = bottom;
    return g;
}

Point BoardGeometry::centre(CellPos cell) const {
    return Point{left + (2 * static_cast<float>(cell.x) + 1) * cellWidth / 2,
                 bottom + (2 * static_cast<float>(cell.y) + 1) * cellHeight / 2};
}

CellPos BoardGeometry::cellAt(Point p) const {
    if (cols <= 0 || rows <= 0 || !(cellWidth > 0) || !(cellHeight > 0)) return kNoCell;
    // Written as a negated test so that a NaN coordinate, which fails each comparison, also ends
    // in kNoCell.
    if (!(p.x >= left - kReach && p.x <= right() + kReach && p.y >= bottom - kReach && p.y <= top() + kReach))
        return kNoCell;
    return CellPos{lineOf(p.x, left, cellWidth, cols), lineOf(p.y, bottom, cellHeight, rows)};
}

}  // namespace colorlink
