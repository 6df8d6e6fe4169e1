// One entry of the mode table: a game with its difficulties, levels, prices and unlock rule.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"

struct localstc_mode_info {
    int position = 0;  // 1-based place in the mode table, also the key of its ModeExtraData record
    int gameId = 0;
    int totalLevels = 0;     // sum of levelsPerDifficulty
    int extraValue = 0;      // last int of the ModeExtraData record (marks a new game)
    int startsUnlocked = 0;  // non-zero: unlocked at the first start
    std::string unlockList;  // "coin price|player level"
    int nameText = 0;
    const LOCALSTC_ModeInfo* record = nullptr;
    std::vector<int> difficultyNames;  // text ids
    std::vector<int> levelsPerDifficulty;
    std::vector<int> difficultyCosts;        // coins to buy each difficulty
    std::vector<int> difficultySecondTexts;  // each name id + 411

    int difficultyCount() const { return static_cast<int>(levelsPerDifficulty.size()); }
    // Levels of a difficulty; 0 for a difficulty the game does not have.
    int levelsOf(int difficulty) const {
        if (difficulty < 0 || difficulty >= difficultyCount()) return 0;
        return levelsPerDifficulty[static_cast<std::size_t>(difficulty)];
    }
};
