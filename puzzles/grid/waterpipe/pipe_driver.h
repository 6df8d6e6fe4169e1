// The water-pipe model behind the common driver shape. A move is {piece}: a tap that turns the
// piece (taps the model ignores or that only swap a bridge's drawing are not listed), followed by
// the inspection the screen runs after the turn; {kHintMove} takes the game's hint, which locks
// pieces at their solution (three of them solve a level). The stored solution taps each piece from
// its start rotation to its solution one, in piece order. Reset is the game's: pieces a hint
// locked stay at their solution, the others go back to their start; a won board starts over.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/common/random_source.h"
#include "puzzles/grid/waterpipe/pipe_board.h"

namespace waterpipe {

class PipeDriver : public puzzles::GameDriver {
  public:
    static constexpr int kHintMove = -1;

    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it has no piece.
    bool start(const PipeLevel& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.won(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  private:
    PipeLevel level_;
    int levelId_ = 0;
    PipeBoard board_;
    puzzles::SeededRandom random_;
};

}  // namespace waterpipe
