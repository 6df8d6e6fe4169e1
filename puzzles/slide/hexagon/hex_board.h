// The hexagon-pieces play model, in board units: the shared piece tray (puzzles/slide/tray) with
// the hexagons' fit test, and the game's tray layout and row colours.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(level, trayOrder(level.pieces(), tutorial, draw)); place piece i at
//     trayPosition(...) with the scale countFactor(n) x board scale; tint cells by rowColours.
//   - touches, drop, hint and reset: as the tray board says (tray_board.h), with hexagon origins in
//     board units; the pick-up radius is kPickRadius layer units.
#pragma once

#include <vector>

#include "puzzles/slide/hexagon/hex_level.h"
#include "puzzles/slide/tray/tray_board.h"

namespace hexagon {

using tray::DropResult;
using tray::HintResult;
using tray::Piece;
using tray::Preview;
using tray::trayOrder;

// Board units within which a hexagon lands on a cell (62.9 layer units at the board scale 0.85).
inline constexpr double kFitRadius = 74.0;
// Layer units from a hexagon within which a touch picks its piece up.
inline constexpr double kPickRadius = 88.0;

double countFactor(int pieces);
Point trayPosition(int position, int pieces, double windowWidth, double trayLine);
// The row colour number (1, 2 or 3 from the highest row down; 0 for fixed cells) of every cell.
std::vector<int> rowColours(const std::vector<CellData>& cells);

// Each hexagon takes the first free cell within reach that no earlier hexagon took; a fixed cell in
// reach ends the preview as not fitting. It fits when every hexagon found a cell.
Preview fitHexagons(const tray::Board& board, const Piece& piece, Point origin);

class Board : public tray::Board {
  public:
    Board() = default;
    Board(const Level& level, const std::vector<int>& trayTags);
};

}  // namespace hexagon
