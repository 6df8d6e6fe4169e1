/*
 * Loads a hexagon level for the tray driver, keeps it in level_ and builds a board from it, with
 * the tutorial started on level 1.
 */
#include "puzzles/slide/hexagon/hex_driver.h"

namespace hexagon {

bool HexDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const std::optional<LevelFile> file = levelFile(levelId);
    const std::optional<std::string> text = file ? tables.file(file->path) : std::nullopt;
    return text && start(parseLevel(*text, file->entry, levelId), levelId);
}

bool HexDriver::start(const Level& level, int levelId) {
    // Stored before begin, because build reads level_.
    level_ = level;
    return begin(levelId);
}

// Returned as the base type by value: the hexagon Board adds no fields, so nothing is lost, and it
// must stay that way.
tray::Board HexDriver::build() const {
    Board board(level_, tray::seededTrayOrder(level_.pieces(), levelId()));
    if (levelId() == 1) board.startTutorial();
    return board;
}

}  // namespace hexagon
