// The decisions of the level grid, apart from its nodes: layout by device class, rows, cell states,
// cell positions and the scroll percentage the grid opens at.
#pragma once

namespace levels_rules {

inline constexpr int kCellsPerRow = 5;
inline constexpr float kFooterHeight = 50.0f;

struct Layout {
    float rowHeight = 202;
    float cellScale = 88.0f / 127.0f;
    float gap = 27;
    float spaceAbove = 247;
    float itemMargin = 35;
};
// The values of device classes 1, 2 and 3; an unknown class takes those of class 1.
Layout layoutFor(int deviceClass);

// Rows of five for this many levels.
int rowCount(int levelCount);

enum class CellState { Solved, Next, Closed };
// Cell i (0-based) with cur the highest solved level.
CellState cellState(int index, int currentLevel);
bool isOpen(CellState state);
// The last cell shows the medal in place of its number while the difficulty is not fully solved.
bool showsMedal(int index, int levelCount, int currentLevel);

// The x of cell i's frame: the five cells of a full row centred across the window.
float cellX(int index, float windowWidth, float frameWidth, const Layout& layout);

// The list offset of the grid's first row: the list height less every row and the footer.
float startOffset(int rows, float listHeight, const Layout& layout);
// The vertical percentage the list opens at: the row of the next level at the top when there is
// one, else the end for a finished difficulty and the top otherwise. A grid that fits the list
// opens at the top.
float openingPercent(int levelCount, int currentLevel, bool finishedFlag, float listHeight,
                     const Layout& layout);

}  // namespace levels_rules
