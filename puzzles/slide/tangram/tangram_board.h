// The tangram play model, in layer (world) units: the unit triangles of one level placed by the
// board scale and the board node's position, the pieces in tray order, pick-up, the shape-matching
// fit preview, the drop (snap or home), the win test, the hint, the reset and the level-1 tutorial.
//
// A layer drives it like the hexagon model (puzzles/slide/hexagon/hex_board.h): build with
// Board(level, trayOrder(n, tutorial), sizes.boardScale, board node position); preview(origin) on
// every move with the held piece's world position; drop(origin) on release, then snap to r.origin
// or send the piece home; hint() and reset() from the frame's buttons.
#pragma once

#include <optional>
#include <vector>

#include "puzzles/slide/tangram/tangram_level.h"

namespace tangram {

struct Piece {
    int tag = 0;
    std::vector<Point> offsets;  // units around the piece origin, in cell order, world units
    std::vector<int> rotations;
    std::vector<int> solution;    // indices of its solution cells
    std::optional<Point> origin;  // world position on the board; none in the tray or held
    bool locked = false;
};

struct Preview {
    std::vector<int> cells;
    bool fits = false;
};

struct DropResult {
    bool fits = false;
    Point origin;
};

struct HintResult {
    int position = -1;
    std::vector<int> displaced;
};

std::vector<int> trayOrder(int pieces, bool tutorial);
double countFactor(int pieces);
Point trayPosition(int position, int pieces, double windowWidth, double trayLine);
// The tray scale: tray size x board scale when the size record gives one, else the count factor.
double trayScale(const Sizes& sizes, int pieces);

// Whether two point lists form the same shape: positions truncated to integers and taken relative
// to their smallest x and y; every key of a needs a key of b at -2..+1 on both axes with the same
// count.
bool isSameShape(const std::vector<Point>& a, const std::vector<Point>& b);

class Board {
  public:
    Board(const Level& level, const std::vector<int>& trayTags, double boardScale, Point boardOrigin);

    bool empty() const { return pieces_.empty(); }
    std::size_t cellCount() const { return cells_.size(); }
    Point cellPosition(int cell) const { return world_[static_cast<std::size_t>(cell)]; }
    Point anchorPosition(int tag) const { return anchors_[static_cast<std::size_t>(tag - 1)]; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    int occupant(int cell) const { return occupants_[static_cast<std::size_t>(cell)]; }
    bool solved() const { return solved_; }
    double fitRadius() const { return scale_ / 0.85 * 70.0; }

    void startTutorial();
    void skipTeaching();
    int tutorialIndex() const { return tutorialIndex_; }

    bool pickUp(int position);
    const Preview& preview(Point origin);
    DropResult drop(Point origin);
    std::optional<HintResult> hint();
    bool reset();

  private:
    void freeCellsOf(int tag);
    int positionOf(int tag) const;
    void checkSolved();

    double scale_ = 0.85;
    std::vector<Unit> cells_;
    std::vector<Point> world_;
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

}  // namespace tangram
