// The box-dropping model behind the common driver shape. A move is {column a, row a, column b,
// row b}: a swipe between two neighbouring cells, started on the one that holds a box (a when both
// do). The hint is the game's walk-through: it starts the level over and proposes the stored steps.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/slide/boxdrop/box_board.h"
#include "puzzles/slide/boxdrop/box_level.h"

namespace boxdrop {

class BoxDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    bool start(const Level& level);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.won(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::string state() const override;

  private:
    Level level_;
    Board board_{Level{}};
};

}  // namespace boxdrop
