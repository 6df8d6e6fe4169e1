// The dash-maze model behind the common driver shape. A move is {direction}: a swipe that moves
// some ball or breaks a wall (a bump changes nothing and is not listed); level 1 runs its swipe
// tutorial. {kHintMove} takes the game's hint: it starts over from the reset point when the player
// swiped since, then plays the next four moves of the stored solution, and the position it reaches
// becomes the reset point. So reset returns the start of the level until a hint was taken, and
// then the position the last hint reached: the stored solution's moves up to the hint's last one,
// played from the start. A won board starts over.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/grid/dashmaze/dash_maze_game.h"

namespace dashmaze {

class DashDriver : public puzzles::GameDriver {
  public:
    static constexpr int kHintMove = -1;

    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it has no ball.
    bool start(const DashLevel& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return game_.over(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  private:
    DashLevel level_;
    int levelId_ = 0;
    DashMazeGame game_;
};

}  // namespace dashmaze
