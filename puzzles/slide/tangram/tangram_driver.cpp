/*
 * Feeds tangram levels and their sizes to the shared tray driver, either read from the level
 * tables or already parsed.
 */
#include "puzzles/slide/tangram/tangram_driver.h"

namespace tangram {

bool TangramDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const std::optional<LevelFile> file = levelFile(levelId);
    const std::optional<std::string> text = file ? tables.file(file->path) : std::nullopt;
    if (!text) return false;
    Sizes sizes;
    if (const puzzles::TableRecord* r = tables.find("LOCALSTC_qiqiaosize", levelId);
        r && r->strings.size() >= 2)
        sizes = readSizes(r->strings[0], r->strings[1]);
    return start(parseLevel(*text, file->entry, levelId), sizes, levelId);
}

bool TangramDriver::start(const Level& level, const Sizes& sizes, int levelId) {
    level_ = level;
    // Both fields are stored before begin because build reads them.
    sizes_ = sizes;
    return begin(levelId);
}

tray::Board TangramDriver::build() const {
    Board board(level_, tray::seededTrayOrder(level_.pieces(), levelId()), sizes_.boardScale, {540, 1200});
    if (levelId() == 1) board.startTutorial();
    // Board adds no data members, so returning it as tray::Board drops only its accessors.
    return board;
}

}  // namespace tangram
