// The rolling-ball model behind the common driver shape. A move is {cell, direction}: the tile on
// the cell slides one cell. The hint shows the answer board, which is no move, so hint() gives
// none; the solution is a run of moves that connects the level, found by a search guided by the
// answer board (the per-game tests check that the par is the shortest).
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/slide/rollingball/rolling_board.h"
#include "puzzles/slide/rollingball/rolling_level.h"

namespace rolling {

class RollingDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    bool start(const Level& level);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.connected(); }
    std::optional<puzzles::Move> hint() override { return std::nullopt; }
    std::vector<puzzles::Move> solution() const override;
    void reset() override { board_ = Board(level_); }
    bool hasUndo() const override { return true; }
    bool undo() override { return board_.undo().has_value(); }
    std::string state() const override;

  private:
    Level level_;
    Board board_{Level{}};
};

}  // namespace rolling
