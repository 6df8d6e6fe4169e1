// Cell filling (game 700): one path from the start cell through orthogonal neighbours until it has
// visited every cell of the level once. Grid positions that are not level cells are holes.
//
// How a layer drives it:
//   parseFillLevel(record string), then build(level, tutorial) (tutorial: pack 0, level 1 with the
//   teaching state on); pathColour() indexes kFillPathColours.
//   Every press, move and release: touch(FillGeometry::cellAt(location)); the result says whether
//   to redraw drawnCells() (a square per cell, a bridge per step: FillGeometry), which sound to
//   play, whether the demonstration stops, and whether the board was won.
//   Hint button: when hasHint(), charge, then hint() gives the steps to animate one by one.
//   resetLevel(); skipTeaching(); showNewGuide() after each release while the teaching state lasts.
//   Nothing here draws or schedules.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzles/common/random_source.h"

namespace cellfill {

struct Cell {
    int x = 0;  // column from the left
    int y = 0;  // row from the bottom
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr Cell kNoFillCell{-1, -1};
inline constexpr int kMaxFillSide = 12;
inline constexpr int kHintBatch = 5;
inline constexpr int kSoundStep = 19;
inline constexpr int kSoundWin = 18;
inline constexpr std::array<unsigned, 10> kFillPathColours = {
    0x00B8FD, 0xE97B00, 0x68B100, 0xFC3586, 0xAD48DA, 0x62A7BE, 0x008DE7, 0x4EDC47, 0xF96152, 0xF4BB36};

struct FillLevel {
    int cols = 0;
    int rows = 0;
    std::vector<Cell> solution;  // the level's cells in solution order; the first is the start
};

// "cols|rows|x_y,x_y,...". None, with a log line, when a field is missing or not a number, the
// grid is not 1..12 a side, a cell lies off the grid or is listed twice, there are fewer than two
// cells, or the solution steps between cells that are no orthogonal neighbours.
std::optional<FillLevel> parseFillLevel(std::string_view text);

// Direction of a relative to b: 0 above, 1 below, 2 left, 3 right, 4 no neighbour.
int getDirFromPointToPoint(Cell a, Cell b);

struct Rect {
    float x = 0;  // centre
    float y = 0;
    float width = 0;
    float height = 0;
};

// Cells of 156 with gaps of 24, the grid centred in the window.
struct FillGeometry {
    static constexpr float kCell = 156;
    static constexpr float kGap = 24;
    static constexpr float kSlack = 50;
    static constexpr float kSquare = 0.86f * kCell;

    int cols = 0;
    int rows = 0;
    float originX = 0;
    float originY = 0;

    static FillGeometry make(float windowWidth, float windowHeight, int cols, int rows);
    float centreX(int x) const { return originX + kCell / 2 + (kCell + kGap) * static_cast<float>(x); }
    float centreY(int y) const { return originY + kCell / 2 + (kCell + kGap) * static_cast<float>(y); }
    // The grid position under a location, kNoFillCell in a gap or outside. Up to 50 units left of or
    // below the grid counts as the edge column or row; on the right and top the 50 units run from
    // origin + count x 168 (14 units past a 5-column grid, none past 7 or more).
    Cell cellAt(float x, float y) const;
    Rect square(Cell c) const;
    // The bar that joins the squares of two neighbouring cells across their gap.
    Rect bridge(Cell from, Cell to) const;
};

struct FillTouchResult {
    bool redraw = false;    // the path changed or was touched: draw it again
    int sound = 0;          // kSoundStep, kSoundWin or 0
    bool stopDemo = false;  // a level cell was touched while the demonstration ran
    bool won = false;
};

class FillModel {
  public:
    // The path colour: colourIndex when given, else one drawn from random, else the first.
    bool build(const FillLevel& level, bool tutorial, std::optional<int> colourIndex = std::nullopt,
               puzzles::RandomSource* random = nullptr);
    bool isBuilt() const { return cols > 0; }
    bool isOver() const { return over; }
    bool tutorialRunning() const { return isTutorial; }
    int pathColour() const { return colour; }
    int columns() const { return cols; }
    int rowCount() const { return rows; }
    bool isLevelCell(Cell c) const;
    const std::vector<Cell>& solution() const { return cells; }
    const std::vector<Cell>& drawnCells() const { return drawn; }
    const std::vector<Cell>& hintCells() const { return hinted; }
    int hintStep() const { return step; }

    FillTouchResult touch(Cell c);

    bool hasHint() const;
    // Reveals the next five cells; the steps (pairs of cells) to animate, in order.
    std::vector<std::pair<Cell, Cell>> hint();
    void resetLevel();
    void skipTeaching() { isTutorial = false; }
    // After a release while the teaching state lasts: the demonstration runs again.
    void showNewGuide() { isTutorial = isBuilt() && !over; }

  private:
    int indexInPath(Cell c) const;

    int cols = 0;
    int rows = 0;
    int colour = 0;
    bool over = false;
    bool isTutorial = false;
    std::vector<Cell> cells;
    std::vector<Cell> drawn;
    std::vector<Cell> hinted;
    int step = 0;
};

}  // namespace cellfill
