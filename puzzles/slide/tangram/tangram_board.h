// The tangram play model, in layer (world) units: the shared piece tray (puzzles/slide/tray) on
// the unit triangles of one level placed by the board scale and the board node's position, with
// the tangram's shape-matching fit test, and the game's tray scales and layout.
//
// A layer drives it like the hexagon model: build with Board(level, trayOrder(n, tutorial, draw),
// sizes.boardScale, board node position); preview(origin) on every move with the held piece's
// world position; drop(origin) on release, then snap to r.origin or send the piece home; hint()
// and reset() from the frame's buttons.
#pragma once

#include <vector>

#include "puzzles/slide/tangram/tangram_level.h"
#include "puzzles/slide/tray/tray_board.h"

namespace tangram {

using tray::DropResult;
using tray::HintResult;
using tray::Piece;
using tray::Preview;
using tray::trayOrder;

// Layer units from a unit within which a touch picks its piece up.
inline constexpr double kPickRadius = 60.0;

double countFactor(int pieces);
Point trayPosition(int position, int pieces, double windowWidth, double trayLine);
// The tray scale: tray size x board scale when the size record gives one, else the count factor.
double trayScale(const Sizes& sizes, int pieces);

// Whether two point lists form the same shape: positions truncated to integers and taken relative
// to their smallest x and y; every key of a needs a key of b at -2..+1 on both axes with the same
// count.
bool isSameShape(const std::vector<Point>& a, const std::vector<Point>& b);

// Each unit takes the first free triangle of its rotation within reach, in cell order; when an
// earlier unit took it, the unit goes without. The piece fits when every unit has a triangle of
// its own and they form the piece's own shape.
Preview fitTriangles(const tray::Board& board, const Piece& piece, Point origin);

class Board : public tray::Board {
  public:
    Board() = default;
    Board(const Level& level, const std::vector<int>& trayTags, double boardScale, Point boardOrigin);

    Point cellPosition(int cell) const { return cells()[static_cast<std::size_t>(cell)].pos; }
    Point anchorPosition(int tag) const { return anchor(tag); }
    double fitRadius() const { return reach(); }
};

}  // namespace tangram
