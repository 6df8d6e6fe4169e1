/*
 * Registers, for six puzzle screens, a test of whether a level can be read. Each test runs that
 * puzzle's own parser on table records or on a level file and turns the result into a yes or no,
 * without building a screen. The registry calls them with game, difficulty and level, which are
 * first translated into a level id.
 */
#include "puzzles/screens/level_checks.h"

#include <map>
#include <optional>
#include <string>

#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/platform/file_utils.h"
#include "puzzles/common/view/table_records.h"
#include "puzzles/grid/sokoban/sokoban_level.h"
#include "puzzles/grid/sudoku/sudoku_level.h"
#include "puzzles/grid/waterpipe/pipe_level.h"
#include "puzzles/slide/boxdrop/box_level.h"
#include "puzzles/slide/hexagon/hex_level.h"
#include "puzzles/slide/tangram/tangram_level.h"

namespace {

// Each reads the level as its screen does and asks whether the reader accepted it.

bool boxPushing(int levelId) {
    // Holds the records that the lookup hands to the parser, so it must outlive the parse call.
    std::map<int, sokoban::SokobanRecord> records;
    return sokoban::parseSokobanLevel(levelId, puzzles::tableRecordLookup<LOCALSTC_sokoban>(records)).rows >
           0;
}

bool waterPipes(int levelId) {
    std::map<int, waterpipe::PipeRecord> records;
    // One buffer serves all direction lookups, so a returned pointer shows the newest text only:
    // the next successful lookup overwrites it.
    std::string directions;
    return waterpipe::parsePipeLevel(levelId, puzzles::tableRecordLookup<LOCALSTC_waterpipe>(records),
                                     [&directions](int id) -> const std::string* {
                                         const auto* r =
                                             ExcelData::getInstance()->find<LOCALSTC_waterpipeDirection>(id);
                                         if (!r) return nullptr;
                                         directions = std::string(r->strAt(0));
                                         return &directions;
                                     })
               .rows > 0;
}

bool numberGrid(int levelId) {
    std::map<int, sudoku::SudokuRecord> records;
    return sudoku::parseSudokuLevel(levelId, puzzles::tableRecordLookup<LOCALSTC_Sudu>(records)).valid();
}

bool boxDrop(int levelId) {
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_ModeBox>(levelId);
    // The null test runs first, so a missing record counts as unreadable and is never
    // dereferenced.
    return record && !boxdrop::parseLevel(std::string(record->strAt(0)), levelId).empty();
}

// Shared path for puzzles kept in files: find the file and entry for the level, read the text,
// then parse that entry. An unknown level or unreadable file leaves no text, and the answer is
// false before the parser is called.
template <class LevelFile, class Level>
bool fileLevel(int levelId, std::optional<LevelFile> (*fileOf)(int),
               Level (*parse)(const std::string&, int, int)) {
    const auto file = fileOf(levelId);
    const std::optional<std::string> text = file ? eng::fileUtils().readText(file->path) : std::nullopt;
    return text && !parse(*text, file->entry, levelId).empty();
}

bool hexagonPieces(int levelId) {
    return fileLevel(levelId, &hexagon::levelFile, &hexagon::parseLevel);
}

bool tangramPieces(int levelId) {
    return fileLevel(levelId, &tangram::levelFile, &tangram::parseLevel);
}

}  // namespace

// Has to run before anyone asks the registry about these screens.
void registerLevelChecks() {
    struct Row {
        PuzzleScreen screen;
        bool (*playable)(int levelId);
    };
    static constexpr Row kRows[] = {
        {PuzzleScreen::BoxPushing, &boxPushing},       {PuzzleScreen::WaterPipes, &waterPipes},
        {PuzzleScreen::NumberGrid, &numberGrid},       {PuzzleScreen::BoxDrop, &boxDrop},
        {PuzzleScreen::HexagonPieces, &hexagonPieces}, {PuzzleScreen::Tangram, &tangramPieces},
    };
    for (const Row& row : kRows) {
        // The lambda copies the function pointer rather than referring to the row. The level id is
        // looked up on each call, not at registration.
        SceneRegistry::instance().setLevelCheck(row.screen, [playable = row.playable](int g, int d, int l) {
            return playable(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLevelId(g, d, l));
        });
    }
}
