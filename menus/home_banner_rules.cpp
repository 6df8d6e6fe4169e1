/*
 * Picks the level the banner offers: recentOrFallback settles game and difficulty, then lastPlayed
 * replaces its placeholder level 1.
 */
#include "menus/home_banner_rules.h"

#include <algorithm>

namespace home_banner_rules {

LastPlayed recentOrFallback(int recentGame, int recentDifficulty) {
    if (recentGame == 0) return {kFallbackGame, 0, 1};
    return {recentGame, std::max(0, recentDifficulty), 1};
}

LastPlayed lastPlayed(int recentGame, int recentDifficulty, int currentLevel, int levelCount) {
    LastPlayed p = recentOrFallback(recentGame, recentDifficulty);
    // Widened before adding 1, so the largest int cannot overflow. Level 12 of 60 gives 13, 60 of
    // 60 stays 60.
    const long long next = static_cast<long long>(std::max(0, currentLevel)) + 1;
    p.level = static_cast<int>(std::max(1LL, std::min<long long>(next, levelCount)));
    return p;
}

std::string title(const std::string& gameName, const std::string& difficultyName, int level) {
    return gameName + "-" + difficultyName + "-" + std::to_string(level);
}

int dotOpacity(int dot, int page) {
    return dot == page ? 153 : 51;
}

}  // namespace home_banner_rules
