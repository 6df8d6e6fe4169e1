// Decisions of the home banner as pure functions: the last played level that page 0 offers, its
// title and the page dots.
#pragma once

#include <string>

namespace home_banner_rules {

inline constexpr int kFallbackGame = 100;
inline constexpr int kFirstDotTag = 100;

struct LastPlayed {
    int gameId = 0;
    int difficulty = 0;
    int level = 1;
    bool operator==(const LastPlayed&) const = default;
};
// The next level of the recent game and difficulty, at most the difficulty's level count and at
// least 1, so a difficulty without levels never starts level 0.
LastPlayed lastPlayed(int recentGame, int recentDifficulty, int currentLevel, int levelCount);
// Game 100, difficulty 0 when nothing was played yet.
LastPlayed recentOrFallback(int recentGame, int recentDifficulty);

std::string title(const std::string& gameName, const std::string& difficultyName, int level);

// Opacity of dot `dot` (0 or 1) while page `page` is on show.
int dotOpacity(int dot, int page);

}  // namespace home_banner_rules
