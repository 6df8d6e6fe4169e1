// The box-pushing model behind the common driver shape. A move is {direction} (puzzles::kUp ..
// kRight), one swipe of the player; the game has an undo and no hint.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/grid/sokoban/sokoban_board.h"
#include "puzzles/grid/sokoban/sokoban_level.h"

namespace sokoban {

class SokobanDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it has no player.
    bool start(const SokobanLevel& level);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.isSolved(); }
    std::optional<puzzles::Move> hint() override { return std::nullopt; }
    std::vector<puzzles::Move> solution() const override;
    void reset() override { board_ = SokobanBoard(level_); }
    bool hasUndo() const override { return true; }
    bool undo() override { return board_.undo().undone; }
    std::string state() const override;

  private:
    SokobanLevel level_;
    SokobanBoard board_;
};

}  // namespace sokoban
