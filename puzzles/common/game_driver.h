// One shape for every game's model, for the tools and tests that play any game the same way: load
// a level from the tables, list the moves possible now, apply one, ask whether the level is won,
// ask the hint which move it proposes, reset, undo. Each game's adapter lives beside its model
// (`<game>_driver.h`); puzzles/drivers/ holds the table of all of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/common/level_tables.h"

namespace puzzles {

// A move in the game's own terms, as a few numbers (a cell and a direction, two cells to swap, a
// piece and a place, the cells of a stroke); the adapter's header says what they mean.
struct Move {
    std::vector<int> values;
    friend bool operator==(const Move&, const Move&) = default;
};

// "[3 1]": the numbers of a move, for test messages.
std::string describe(const Move& move);

class GameDriver {
  public:
    virtual ~GameDriver() = default;

    // Reads level `levelId` (the id the screens use: level, or 10000 + level for a daily challenge)
    // from the tables and starts it; false when the level is missing or unreadable.
    virtual bool load(const LevelTables& tables, int levelId) = 0;
    // The moves the model accepts now, as the model decides them; none on a won board.
    virtual std::vector<Move> moves() const = 0;
    // Plays one move; false (and nothing changed) when the model refuses it.
    virtual bool apply(const Move& move) = 0;
    virtual bool won() const = 0;
    // The move the game's hint proposes, not yet played; none when it has nothing to give.
    virtual std::optional<Move> hint() = 0;
    // The level's stored solution as moves from the start; empty when the game stores none (the
    // hint then plays the level).
    virtual std::vector<Move> solution() const { return {}; }
    // Back to the start of the level, as the game's reset takes it there.
    virtual void reset() = 0;
    // The position reset() leads to now, when the game keeps something across a reset (pieces a
    // hint locked, the point a hint moved the start to); none when reset returns the level's start.
    // The adapter builds it from the level and what it keeps, not by calling the model's reset.
    virtual std::optional<std::string> keptByReset() const { return std::nullopt; }
    // Whether the game has an undo, and one step back (false when there is none to take).
    virtual bool hasUndo() const { return false; }
    virtual bool undo() { return false; }
    // What the player sees of the board, as text: equal texts are equal positions.
    virtual std::string state() const = 0;
};

}  // namespace puzzles
