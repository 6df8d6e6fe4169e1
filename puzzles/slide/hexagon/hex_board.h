// The hexagon-pieces play model, in board units: the cells of one level, the pieces in tray order
// with their hexagons laid out around their anchors, pick-up, the fit preview, the drop (snap or
// home), the win test, the hint, the reset and the level-1 tutorial.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(level, trayOrder(level.pieces(), tutorial)); place piece i at trayPosition(...)
//     with the scale countFactor(n) x board scale; tint cells by rowColours(level.cells).
//   - touch began: find the piece under the finger (88 units of a hexagon) and pickUp(position).
//   - touch moved: preview(origin) with the piece's origin in board units; tint preview().cells.
//   - touch ended, cancelled, second touch, app resume: r = drop(origin); on r.fits snap the piece
//     to r.origin, else send it home; when solved() finish the level.
//   - hint: when a hint() result comes back, lock that piece on its anchor and send r.displaced home.
//   - reset: reset(), then send every piece with no origin() home.
#pragma once

#include <optional>
#include <vector>

#include "puzzles/slide/hexagon/hex_level.h"

namespace hexagon {

// Board units within which a hexagon lands on a cell (62.9 layer units at the board scale 0.85).
inline constexpr double kFitRadius = 74.0;

struct Piece {
    int tag = 0;
    std::vector<Point> offsets;   // hexagons around the piece origin, in cell order
    std::vector<int> solution;    // indices of its solution cells
    std::optional<Point> origin;  // on the board; none while in the tray or held
    bool locked = false;          // hinted, or waiting its turn / placed in the tutorial
};

struct Preview {
    std::vector<int> cells;  // one per matched hexagon, in hexagon order
    bool fits = false;
};

struct DropResult {
    bool fits = false;
    Point origin;  // the snapped origin when it fits
};

struct HintResult {
    int position = -1;           // tray position of the hinted piece, now locked on its anchor
    std::vector<int> displaced;  // tray positions of pieces sent home
};

// Tags 1..n in tray order: shuffled with the C library generator unless the tutorial teaches them in
// order.
std::vector<int> trayOrder(int pieces, bool tutorial);
double countFactor(int pieces);
Point trayPosition(int position, int pieces, double windowWidth, double trayLine);
// The row colour number (1, 2 or 3 from the highest row down; 0 for fixed cells) of every cell.
std::vector<int> rowColours(const std::vector<CellData>& cells);

class Board {
  public:
    Board(const Level& level, const std::vector<int>& trayTags);

    bool empty() const { return pieces_.empty(); }
    const std::vector<CellData>& cells() const { return cells_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    int occupant(int cell) const { return occupants_[static_cast<std::size_t>(cell)]; }
    int held() const { return held_; }
    bool solved() const { return solved_; }
    const Preview& preview() const { return preview_; }

    // Level id 1: only the first piece may be picked up, and only its own cells take it.
    void startTutorial();
    void skipTeaching();
    bool tutorial() const { return tutorial_; }
    int tutorialIndex() const { return tutorialIndex_; }

    bool pickUp(int position);
    const Preview& preview(Point origin);
    DropResult drop(Point origin);
    std::optional<HintResult> hint();
    bool reset();

  private:
    void freeCellsOf(int tag);
    int positionOf(int tag) const;
    bool checkSolved();

    std::vector<CellData> cells_;
    std::vector<Point> anchors_;
    std::vector<bool> anchorLocked_;
    std::vector<int> occupants_;
    std::vector<Piece> pieces_;
    Preview preview_;
    int held_ = -1;
    bool solved_ = false;
    bool tutorial_ = false;
    int tutorialIndex_ = 0;
};

}  // namespace hexagon
