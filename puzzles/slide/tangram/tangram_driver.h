// The tangram model behind the piece-tray driver (puzzles/slide/tray/tray_driver.h), which says
// what a move is. Levels come from the level files under Game_Tangram/ and their sizes from
// LOCALSTC_qiqiaosize; the board node stands at (540, 1200), as on a 1080-wide screen.
#pragma once

#include "puzzles/slide/tangram/tangram_board.h"
#include "puzzles/slide/tray/tray_driver.h"

namespace tangram {

class TangramDriver : public tray::TrayDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level at the given sizes; false when it is empty.
    bool start(const Level& level, const Sizes& sizes, int levelId);

  protected:
    tray::Board build() const override;

  private:
    Level level_;
    Sizes sizes_;
};

}  // namespace tangram
