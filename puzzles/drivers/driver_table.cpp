/*
 * Maps a game and difficulty to the adapter that plays it, and a level of that difficulty to its
 * level id. Rows are searched in order and the first match wins. Ids run on through a game's
 * difficulties, so the counts in the mode table are summed to place a level; the daily challenge
 * bypasses those counts and uses a fixed base.
 */
#include "puzzles/drivers/driver_table.h"

#include <climits>
#include <sstream>

#include "puzzles/grid/dashmaze/dash_driver.h"
#include "puzzles/grid/sokoban/sokoban_driver.h"
#include "puzzles/grid/sudoku/sudoku_driver.h"
#include "puzzles/grid/waterpipe/pipe_driver.h"
#include "puzzles/line/cellfill/fill_driver.h"
#include "puzzles/line/colorlink/connect_driver.h"
#include "puzzles/line/onestroke/one_stroke_driver.h"
#include "puzzles/slide/boxdrop/box_driver.h"
#include "puzzles/slide/hexagon/hex_driver.h"
#include "puzzles/slide/rollingball/rolling_driver.h"
#include "puzzles/slide/sliding/sliding_driver.h"
#include "puzzles/slide/tangram/tangram_driver.h"
#include "puzzles/slide/word/word_driver.h"

namespace puzzles {
namespace {

// Gives every adapter the same plain function type, so a row can store a pointer to it. Each call
// builds a new driver, which the caller owns.
template <class D>
std::unique_ptr<GameDriver> make() {
    return std::make_unique<D>();
}

// The levels per difficulty of a game: field "5|5|..." of its LOCALSTC_ModeInfo record.
std::vector<int> levelCounts(const LevelTables& tables, int gameId) {
    for (const auto& [key, r] : tables.table("LOCALSTC_ModeInfo")) {
        // The game id is the second int, not the table's key, so the records have to be scanned;
        // the first match is used.
        if (r.ints.size() < 2 || r.ints[1] != gameId || r.strings.size() < 2) continue;
        std::vector<int> counts;
        std::istringstream in(r.strings[1]);
        for (std::string piece; std::getline(in, piece, '|');) counts.push_back(std::atoi(piece.c_str()));
        return counts;
    }
    return {};
}

}  // namespace

const std::vector<DriverRow>& driverRows() {
    // Game 100 has four rows because separate adapters play its difficulties, and only the first
    // of them takes the challenge. Ranges of one game must not overlap, or the later row would
    // lose the shared difficulties.
    static const std::vector<DriverRow> rows = {
        {100, "colour link", 0, 6, true, &make<colorlink::ClassicDriver>},
        {100, "colour link with bridges", 7, 8, false, &make<colorlink::BridgeDriver>},
        {100, "colour link that wraps", 9, 10, false, &make<colorlink::WrapDriver>},
        {100, "colour link on hexagons", 11, 12, false, &make<colorlink::HexConnectDriver>},
        {200, "hexagon pieces", 0, 1, true, &make<hexagon::HexDriver>},
        {300, "rolling ball", 0, 1, true, &make<rolling::RollingDriver>},
        {400, "tangram", 0, 1, true, &make<tangram::TangramDriver>},
        {500, "box dropping", 0, 1, true, &make<boxdrop::BoxDriver>},
        {600, "one-stroke", 0, 1, true, &make<onestroke::OneStrokeDriver>},
        {700, "cell filling", 0, 1, true, &make<cellfill::FillDriver>},
        {800, "word connect", 0, 1, true, &make<word::WordDriver>},
        {900, "sliding blocks", 0, 2, true, &make<sliding::SlidingDriver>},
        {1000, "water pipes", 0, 1, true, &make<waterpipe::PipeDriver>},
        {1100, "number grid", 0, 1, true, &make<sudoku::SudokuDriver>},
        {1200, "box pushing", 0, 1, true, &make<sokoban::SokobanDriver>},
        {1300, "dash maze", 0, 2, true, &make<dashmaze::DashDriver>},
    };
    return rows;
}

const DriverRow* driverRowFor(int gameId, int difficulty) {
    for (const DriverRow& row : driverRows()) {
        if (row.gameId != gameId) continue;
        // The challenge is matched by the flag alone, since 200 lies outside every range. Game 100
        // at difficulty 8 fails 0 to 6 and matches the row for 7 to 8.
        if (difficulty == kChallengeDifficulty
                ? row.challenge
                : difficulty >= row.firstDifficulty && difficulty <= row.lastDifficulty)
            return &row;
    }
    return nullptr;
}

int levelIdOf(const LevelTables& tables, int gameId, int difficulty, int level) {
    if (difficulty == kChallengeDifficulty) return 10000 + level;
    const std::vector<int> counts = levelCounts(tables, gameId);
    // With counts 5, 5, 8, level 3 of difficulty 2 becomes 3 + 5 + 5 = 13. The level is not
    // checked against its difficulty's count.
    long long id = level;
    for (int d = 0; d < difficulty && d < static_cast<int>(counts.size()); ++d)
        id += counts[static_cast<std::size_t>(d)];
    return id > INT_MAX ? INT_MAX : static_cast<int>(id);
}

std::vector<int> shippedLevelIds(const LevelTables& tables, int gameId, int difficulty) {
    int count = kChallengeLevels;
    if (difficulty != kChallengeDifficulty) {
        const std::vector<int> counts = levelCounts(tables, gameId);
        // A difficulty outside the counts, or a game with no record, gets 0 levels and so an empty
        // list.
        count = difficulty >= 0 && difficulty < static_cast<int>(counts.size())
                    ? counts[static_cast<std::size_t>(difficulty)]
                    : 0;
    }
    std::vector<int> ids;
    for (int level = 1; level <= count; ++level) ids.push_back(levelIdOf(tables, gameId, difficulty, level));
    return ids;
}

}  // namespace puzzles
