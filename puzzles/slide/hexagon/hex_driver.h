// The hexagon-pieces model behind the piece-tray driver (puzzles/slide/tray/tray_driver.h), which
// says what a move is. Levels come from the level files under Game_Hexagon/.
#pragma once

#include "puzzles/slide/hexagon/hex_board.h"
#include "puzzles/slide/tray/tray_driver.h"

namespace hexagon {

class HexDriver : public tray::TrayDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it is empty.
    bool start(const Level& level, int levelId);

  protected:
    tray::Board build() const override;

  private:
    Level level_;
};

}  // namespace hexagon
