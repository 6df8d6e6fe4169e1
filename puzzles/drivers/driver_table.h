// The table of the games' drivers: which adapter plays each game and difficulty, and the shipped
// level ids of each, read from the mode table. Engine-free: it links the model libraries alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzles/common/game_driver.h"
#include "puzzles/common/level_tables.h"

namespace puzzles {

// The difficulty of the daily challenge, whose level ids are 10000 + level.
inline constexpr int kChallengeDifficulty = 200;
inline constexpr int kChallengeLevels = 10;

struct DriverRow {
    int gameId = 0;
    const char* name = "";
    // The difficulties this adapter plays, first to last; the daily challenge when `challenge`.
    int firstDifficulty = 0;
    int lastDifficulty = 0;
    bool challenge = false;
    std::unique_ptr<GameDriver> (*make)() = nullptr;
};

const std::vector<DriverRow>& driverRows();

// The row that plays the game's difficulty; null when none does.
const DriverRow* driverRowFor(int gameId, int difficulty);

// The level id the screens open for a level (1-based) of a difficulty, as the mode table counts
// them: the levels of the difficulties before it plus the level; 10000 + level for the challenge.
int levelIdOf(const LevelTables& tables, int gameId, int difficulty, int level);

// The level ids of a difficulty: one per level the mode table gives it (10 for the challenge).
std::vector<int> shippedLevelIds(const LevelTables& tables, int gameId, int difficulty);

}  // namespace puzzles
