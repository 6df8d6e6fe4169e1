// Water-pipe board: the pieces of one level, taps, the water trace with colour mixing, the win test,
// hints and reset.
//
// The layer builds one board per level, turns a tap on piece i into tap(i) and, once its turn
// animation has ended, calls inspect(); it draws each layer with layerTint() and each tile locked by
// a hint in the hint colour. The board refuses taps, hints and resets once won; the layer keeps its
// own busy flag for the animations. Openings meet when they face each other across a shared edge,
// which is what the 10-unit distance rule gives for pieces drawn on a grid.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "puzzles/common/random_source.h"
#include "puzzles/grid/waterpipe/pipe_level.h"

namespace waterpipe {

// Tint of a layer: 0 untinted (white), 1..6 a colour code, kCycling for three colours (the layer
// cycles codes 1, 2 and 3 every 0.5 s).
inline constexpr int kCycling = 7;
int mixCode(const std::set<int>& colours);
// Whether water of `colours` fills a target of code `target`.
bool accepts(const std::set<int>& colours, int target);

struct Piece {
    int row = 0;
    int col = 0;
    int kind = 0;
    int colour = 0;
    int state = 1;
    int start = 1;
    int solution = 1;
    bool locked = false;  // sources, targets and hint-locked pieces
    bool hintLocked = false;
    std::vector<std::set<int>> colours;  // per layer
    std::vector<bool> outflow;           // per layer; a junction has one per opening
    int pendingExit = -1;
    bool enabled = true;
    bool visited = false;
    bool satisfied = false;
    bool linked = false;
    int linkRow = -1;
    int linkCol = -1;
};

enum class TapResult {
    Refused,  // won, locked, or outside the tutorial's order: no effect
    Ignored,  // source, target or inert piece: claimed, nothing happens
    Turned,   // the state changed: animate, then inspect()
    Swapped,  // a bridge: sound and a swap of drawing order only
};

enum class Outcome {
    Won,    // hand the level to the frame; further input is refused
    Wrong,  // full but not won: mistake popup or label, and the targets blink
    Playing,
};

struct Inspection {
    Outcome outcome = Outcome::Playing;
    bool fillSound = false;  // a target newly received its colour (or the level was won)

    bool operator==(const Inspection&) const = default;
};

struct HintResult {
    bool given = false;       // false: not charged
    std::vector<int> pieces;  // piece indices locked by this hint, in draw order
};

class PipeBoard {
  public:
    PipeBoard() = default;
    // Builds the pieces and runs one trace so the start position shows its water (no win test).
    explicit PipeBoard(const PipeLevel& level, int levelId = 0);

    // Level id 1 teaches the taps.
    static bool teachesOn(int levelId) { return levelId == 1; }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The piece on (row, col), or -1.
    int pieceAt(int row, int col) const;
    int turnableCount() const { return turnable_; }
    int hintsUsed() const { return hintsUsed_; }
    bool won() const { return won_; }
    int layerTint(int piece, int layer) const;

    TapResult tap(int piece);
    // Clears the water, traces every source and tests the win.
    Inspection inspect();

    // Pieces a hint of number h (1..3) turns for n turnable pieces; at least one while any is left.
    static int hintCount(int turnable, int hint, int unlocked);
    // Whether a hint has something to give (check before charging).
    bool canHint() const;
    // Locks hintCount() random unlocked pieces at their solution; the caller inspects 0.25 s later.
    HintResult hint(puzzles::RandomSource& random);
    // Unlocked pieces back to their start rotation and unlinked; the caller then inspects. Refused once won.
    bool reset();

    // The tutorial of level id 1: taps on pieces 1, 2 and 3 in this order, then none until it ends.
    bool tutorialActive() const { return tutorial_; }
    int tutorialStep() const { return tutorialStep_; }
    void endTutorial() { tutorial_ = false; }

  private:
    void trace();
    bool judgeConnected(int p, int dir, int layer);
    bool judgePointsConnected(int n, int dir, int from, int layer);
    bool judgePointsConnectedT(int t, int dir, int from, int layer);
    bool judgePointsConnectedC(int p, int dir, const Piece& target);
    void findOctopus(int p, int layer, int entry);

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Piece> pieces_;
    std::vector<int> sources_;
    std::vector<int> junctions_;
    int turnable_ = 0;
    int hintsUsed_ = 0;
    bool won_ = false;
    bool newFill_ = false;
    bool tutorial_ = false;
    int tutorialStep_ = 0;
    long budget_ = 0;
};

}  // namespace waterpipe
