/*
 * Works out the level grid from plain numbers, without touching nodes. layoutFor picks the
 * measures that the position and scroll functions take, and openingPercent builds on rowCount and
 * startOffset.
 */
#include "menus/levels_rules.h"

#include <algorithm>
#include <cmath>

namespace levels_rules {

Layout layoutFor(int deviceClass) {
    switch (deviceClass) {
        case 2:
            // Values follow the field order of Layout: row height, cell scale, gap, space above,
            // item margin.
            return {202, 88.0f / 127.0f, 27, 267, 25};
        case 3:
            return {216, 95.0f / 127.0f, 20, 294, 52};
        default:
            return {202, 88.0f / 127.0f, 27, 247, 35};
    }
}

int rowCount(int levelCount) {
    // Rounds up: 11 levels give (11 + 4) / 5 = 3 rows.
    return levelCount <= 0 ? 0 : (levelCount + kCellsPerRow - 1) / kCellsPerRow;
}

CellState cellState(int index, int currentLevel) {
    if (index < currentLevel) return CellState::Solved;
    if (index == currentLevel) return CellState::Next;
    return CellState::Closed;
}

bool isOpen(CellState state) {
    return state != CellState::Closed;
}

bool showsMedal(int index, int levelCount, int currentLevel) {
    return index == levelCount - 1 && currentLevel < levelCount;
}

float cellX(int index, float windowWidth, float frameWidth, const Layout& layout) {
    const float cell = layout.cellScale * frameWidth;
    // With a 127 wide frame and class 1, a cell is 88 and a row 5 * 88 + 4 * 27 = 548. In a 1080
    // window the first centre is 266 + 44 = 310, the next 425.
    const float rowWidth = kCellsPerRow * cell + (kCellsPerRow - 1) * layout.gap;
    return (windowWidth - rowWidth) / 2 + cell / 2 +
           static_cast<float>(index % kCellsPerRow) * (cell + layout.gap);
}

float startOffset(int rows, float listHeight, const Layout& layout) {
    return listHeight - static_cast<float>(rows) * (layout.rowHeight + layout.itemMargin) - kFooterHeight;
}

float openingPercent(int levelCount, int currentLevel, bool finishedFlag, float listHeight,
                     const Layout& layout) {
    const int rows = rowCount(levelCount);
    const float s = startOffset(rows, listHeight, layout);
    // Also keeps range above zero for the division below.
    if (s >= 0.0f) return 0.0f;
    if (currentLevel < 0 || currentLevel >= levelCount) return finishedFlag ? 100.0f : 0.0f;
    const int row = currentLevel / kCellsPerRow;
    const float y = std::max(s, s + static_cast<float>(row) * (layout.rowHeight + layout.itemMargin));
    const float range = std::fabs(s);
    // With 100 levels, class 1 and a list height of 2420, s is -2370. Level 25 is in row 5, y is
    // -1185 and the result 50.
    return std::clamp((range - std::max(0.0f, -y)) / range * 100.0f, 0.0f, 100.0f);
}

}  // namespace levels_rules
