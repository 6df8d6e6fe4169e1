// The piece tray that the hexagon-pieces and tangram games share: the cells of one level, the
// pieces in tray order laid out around their anchors, the lookup of the piece under a finger,
// pick-up, the fit preview, the drop (snap or home), the win test, the hint, the reset and the
// tutorial that teaches the pieces in order. Each game supplies only its fit test, which says
// which free cells the held piece would cover and whether it may be dropped there.
//
// Positions are in the game's model units (board units for the hexagons, layer units for the
// tangram triangles); the board never converts them. A layer drives it like this:
//   - build: Board(cells, anchors, trayOrder(n, tutorial, draw), fit, reach); startTutorial() on
//     the teaching level; each piece is drawn with its units at `offsets` around its origin.
//   - touch began: pieceAt(units under the finger) and pickUp(position).
//   - touch moved: preview(origin of the held piece); tint preview().cells.
//   - touch ended, cancelled, second touch, app resume: r = drop(origin); on r.fits snap the piece
//     to r.origin, else send it home; when solved() finish the level.
//   - hint (when canHint()): hint() locks a piece on its anchor and lists the pieces it displaced.
//   - reset: reset(), then send every piece with no origin() home.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace tray {

struct Point {
    double x = 0;
    double y = 0;
};

struct Cell {
    Point pos;
    int piece = 0;       // the piece whose solution holds the cell; 0 for none (still to be covered)
    bool fixed = false;  // pre-filled: never covered and not needed for the win
    int rotation = 0;    // of a tangram triangle; 0 for hexagons
};

struct Piece {
    int tag = 0;
    std::vector<Point> offsets;   // units around the piece origin, in cell order
    std::vector<int> solution;    // indices of its solution cells, one per unit
    std::optional<Point> origin;  // on the board; none while in the tray or held
    bool locked = false;          // hinted, or waiting its turn / placed in the tutorial
};

struct Preview {
    std::vector<int> cells;  // the free cells found under the units, in unit order
    bool fits = false;
};

struct DropResult {
    bool fits = false;
    Point origin;                   // the snapped origin when it fits
    bool tutorialAdvanced = false;  // the tutorial moved on to the next piece
    bool tutorialFinished = false;  // the tutorial's last piece was placed
};

struct HintResult {
    int position = -1;           // tray position of the hinted piece, now locked on its anchor
    std::vector<int> displaced;  // tray positions of pieces sent home
};

class Board;
// A game's fit test for `piece` with its origin at `origin`: the free cells its units would cover
// (each cell at most once) and whether it fits there.
using FitTest = Preview (*)(const Board& board, const Piece& piece, Point origin);

// Tags 1..n in tray order: shuffled by swapping position i with draw() mod (i + 1) for i from 1,
// unless the tutorial teaches the pieces in order. `draw` returns non-negative numbers.
std::vector<int> trayOrder(int pieces, bool tutorial, const std::function<int()>& draw);

double distance(Point a, Point b);

class Board {
  public:
    // Level id 1 teaches the pieces in order.
    static bool teachesOn(int levelId) { return levelId == 1; }

    Board() = default;
    // The anchor of piece k is anchors[k - 1]; trayTags must hold 1..n once each, else the board
    // is empty. A unit reaches a cell within `reach` of it.
    Board(std::vector<Cell> cells, std::vector<Point> anchors, const std::vector<int>& trayTags, FitTest fit,
          double reach);

    bool empty() const { return pieces_.empty(); }
    const std::vector<Cell>& cells() const { return cells_; }
    std::size_t cellCount() const { return cells_.size(); }
    Point anchor(int tag) const { return anchors_[static_cast<std::size_t>(tag - 1)]; }
    bool anchorLocked(int tag) const { return anchorLocked_[static_cast<std::size_t>(tag - 1)]; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    int occupant(int cell) const { return occupants_[static_cast<std::size_t>(cell)]; }
    double reach() const { return reach_; }
    int held() const { return held_; }
    bool solved() const { return solved_; }
    const Preview& preview() const { return preview_; }
    int positionOf(int tag) const;

    // Only the piece at the tutorial index may be picked up, and only its own cells take it.
    void startTutorial();
    void skipTeaching();
    bool tutorial() const { return tutorial_; }
    int tutorialIndex() const { return tutorialIndex_; }

    // The first piece in tray order that may be picked up and has a unit within `radius` of
    // `touch`; units[i] holds the unit positions of the piece at tray position i. -1 when none.
    int pieceAt(const std::vector<std::vector<Point>>& units, Point touch, double radius) const;
    bool pickUp(int position);
    const Preview& preview(Point origin);
    void endPreview() { preview_ = {}; }
    DropResult drop(Point origin);
    // Whether a hint has a piece to place: an anchor with a solution cell its own piece does not
    // cover. Asked before the hint is paid.
    bool canHint() const;
    std::optional<HintResult> hint();
    bool reset();

  private:
    int hintTarget() const;
    void freeCellsOf(int tag);
    void checkSolved();

    std::vector<Cell> cells_;
    std::vector<Point> anchors_;
    std::vector<bool> anchorLocked_;
    std::vector<int> occupants_;
    std::vector<Piece> pieces_;
    FitTest fit_ = nullptr;
    double reach_ = 0;
    Preview preview_;
    int held_ = -1;
    bool solved_ = false;
    bool tutorial_ = false;
    int tutorialIndex_ = 0;
};

}  // namespace tray
