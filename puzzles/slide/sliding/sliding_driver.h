// The sliding-block model behind the common driver shape. A move is {block id, direction, cells}:
// the block taken at its centre, dragged that many cells in quarter-cell steps and let go (level 1
// runs its lesson, which puts a block back unless it follows the lesson); a drag that leaves every
// block where it was is not listed. When the target's way out opens it leaves and the level is won at
// once (the screen's exit animation is skipped). The hint runs the game's hint search and shows
// its chain; the driver's hint proposes the chain's next step (to its ghost) while that move is
// possible, and none while a chain shows whose step is blocked (the game gives no new hint
// then). The stored solution is the search's path from the start, step by step. state() holds the blocks'
// cells; the ghosts are left out. Reset builds the level again, as the game does.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/slide/sliding/sliding_board.h"

namespace sliding {

class SlidingDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it is empty.
    bool start(const Level& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.won(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override { start(level_, levelId_); }
    std::string state() const override;

  private:
    Level level_;
    int levelId_ = 0;
    Board board_;
};

}  // namespace sliding
