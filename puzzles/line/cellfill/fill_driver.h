// The cell-filling model behind the common driver shape. A move is {x, y}: a touch on a level
// cell, listed when it changes the path (a neighbour of the path's end that it has not visited
// extends it, a visited cell before the end cuts it back there). The game's hint reveals the next
// five cells of the stored solution; the driver's hint reveals them and proposes the touch that
// follows them: the next solution cell while the path is the solution's beginning, else the cell
// to cut back to. state() holds the path and how many cells the hint shows; reset keeps the shown
// cells, as the game does.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/line/cellfill/fill_model.h"

namespace cellfill {

class FillDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level (level 1 with its demonstration); false when it is empty.
    bool start(const FillLevel& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return model_.isOver(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  private:
    FillLevel level_;
    int levelId_ = 0;
    FillModel model_;
};

}  // namespace cellfill
