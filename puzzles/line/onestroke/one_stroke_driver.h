// The one-stroke model behind the common driver shape. A move is {a, b} (node numbers): a finger
// pressed on node a, dragged to node b and lifted. With no stroke drawn it starts one on a and
// draws the edge a-b; with a stroke it goes on from the stroke's end, so a is that end. Only the
// gestures that draw an edge are listed. Undo takes back the last edge. The game's hint clears the
// stroke and numbers the next three nodes of the answer; the driver's hint does that and proposes
// the answer's first edge. Reset keeps the numbers shown, as the game does. Level 1 runs its
// lesson (the answer is taught); level 2's lesson lays a stroke and teaches an undo, which a run
// of moves cannot replay, so the driver plays level 2 without it (the screen tests play it).
#pragma once

#include <map>
#include "puzzles/common/game_driver.h"

#include "puzzles/line/onestroke/one_stroke_model.h"

namespace onestroke {

class OneStrokeDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it has no node.
    bool start(const OneStrokeLevel& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return model_.isSolved(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    bool hasUndo() const override { return true; }
    bool undo() override { return model_.undo(); }
    std::string state() const override;

  private:
    OneStrokeLevel level_;
    int levelId_ = 0;
    OneStrokeModel model_;
};

}  // namespace onestroke
