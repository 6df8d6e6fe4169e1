// The piece-tray games (hexagon pieces, tangram) behind the common driver shape. A move is
// {tray position, cell}: the piece taken and dropped with its first unit on that cell (where the
// game's fit test snaps it), or with cell -1 taken off the board and let go away from it (home).
// Only drops that change the board are listed. {kHintMove} takes the game's hint, which locks a
// piece on its anchor and sends home the pieces in its way. The stored solution drops each piece
// on its anchor in tray order. Reset is the game's: the pieces a hint locked stay, the others go
// home. Level 1 runs the lesson that teaches the pieces in tray order; the frame hides the hint
// and reset buttons meanwhile, so the driver lists no hint then and its reset starts over.
#pragma once

#include "puzzles/common/game_driver.h"
#include "puzzles/slide/tray/tray_board.h"

namespace tray {

class TrayDriver : public puzzles::GameDriver {
  public:
    static constexpr int kHintMove = -1;

    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_.solved(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  protected:
    // The game's board of the level, tray order drawn from `levelId`; its lesson on level 1.
    virtual Board build() const = 0;
    // Builds the board; false when it is empty.
    bool begin(int levelId);
    int levelId() const { return levelId_; }

  private:
    int levelId_ = 0;
    Board board_;
};

// Tags 1..n in tray order as the screens draw it, from a generator seeded with the level id.
std::vector<int> seededTrayOrder(int pieces, int levelId);

}  // namespace tray
