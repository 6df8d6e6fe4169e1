// The rolling-ball play model: the tiles of one level on their cells, the one-cell move of a
// movable tile, undo, the connection walk from the start tile to the goal, and the ball's route.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(parseLevel(records, levelId)); draw tiles() (in list order) and the answer
//     markers from level.answer. Every reset, next level and slide-in builds a new Board.
//   - touch began: refused while busy() (the layer's own animation flag); select(cell) with the cell
//     under the finger; play the refusal sound when it returns Touch::Fixed.
//   - touch moved: once dragDirection(dx, dy) gives a direction, r = move(direction); on a move run
//     the 0.05 s slide of tiles()[r.tile]; when r.connected roll the ball along path() with
//     segmentTime() per entry, then finish the level.
//   - touch ended: deselect(). Undo button: undo(), slide the tile back.
//   - hint: when showHint() is true the markers flash until hintShown() turns false (any move).
#pragma once

#include <optional>
#include <vector>

#include "puzzles/slide/rollingball/rolling_level.h"

namespace rolling {

struct Tile {
    int cell = 0;
    int type = 0;
    int kind = 0;
};

enum class Touch { None, Movable, Fixed };

struct MoveResult {
    bool moved = false;
    int tile = -1;  // index into tiles()
    int from = -1;  // cells
    int to = -1;
    bool connected = false;  // the walk reached the goal: the ball rolls and the level ends
};

// A drag becomes a direction once it is more than 15 units long; |dx| == |dy| counts as vertical.
std::optional<int> dragDirection(double dx, double dy);

// Counter colour against the par.
enum class CountColour { Normal, Amber, Red, Unchanged };
CountColour countColour(int moves, int par);

// Layout: tile scale and cell pitch for the board size.
struct Layout {
    double tileScale = 1.0;
    double cell = 204.0;
    double originX = 0;
    double originY = 0;
    static Layout forBoard(int size, double windowWidth, double windowHeight);
};

class Board {
  public:
    explicit Board(const Level& level);

    // The teaching levels: level 1 teaches a move, level 2 the undo button.
    static bool teachesOn(int levelId) { return levelId == 1 || levelId == 2; }
    static bool teachesUndoOn(int levelId) { return levelId == 2; }

    bool empty() const { return size_ == 0; }
    int size() const { return size_; }
    int value(int cell) const;
    const std::vector<Tile>& tiles() const { return tiles_; }
    int moves() const { return moves_; }
    int par() const { return par_; }
    bool connected() const { return connected_; }
    // Cells from the start tile along the pipe; only the start cell while not connected.
    const std::vector<int>& path() const { return path_; }
    bool hintShown() const { return hintShown_; }
    bool canUndo() const { return !undoTiles_.empty() && !connected_; }

    // Tutorial limits: only a tile on the first allowed cell may move, only in the first allowed
    // direction (an empty list allows any).
    void setAllowed(std::vector<int> cells, std::vector<int> directions);

    Touch select(int cell);
    void deselect() { selected_ = -1; }
    MoveResult move(int direction);
    // Slides the last moved tile back; never walks and never ends the hint.
    std::optional<MoveResult> undo();
    bool showHint();

    // Seconds for the ball's segment through path()[i] at speed 1.
    double segmentTime(std::size_t i) const;

  private:
    int target(int cell, int direction) const;
    int tileAt(int cell) const;
    void walk();

    int size_ = 0;
    int par_ = 0;
    std::vector<int> grid_;
    std::vector<Tile> tiles_;
    std::vector<int> path_;
    int selected_ = -1;
    int moves_ = 0;
    bool connected_ = false;
    bool hintShown_ = false;
    std::vector<int> allowedCells_;
    std::vector<int> allowedDirections_;
    std::vector<int> undoDirections_;
    std::vector<int> undoTiles_;
};

}  // namespace rolling
