// The decisions of the level-complete popup, apart from its nodes: what a solved level grants, how
// the buttons come in, where next and replay lead, the experience bar's steps and the native-ad
// rectangle.
#pragma once

#include "core/excel_data.h"

namespace game_over_rules {

inline constexpr int kPassLevelCoins = 5;
inline constexpr int kFirstFinishCoins = 50;
inline constexpr float kBarStep = 1.5f;

// How the replay, difficulty-list and next buttons come in.
enum class ButtonRoute {
    Timeline,          // a level solved before: the "anniudonghua" animation plays
    AfterNewLevel,     // 0.5 s after the new-level step
    AfterLevelUp,      // 0.01 s after the level-up coins land
    AfterFirstFinish,  // 0.5 s after the first-finish coins
};

struct RewardPlan {
    bool newlySolved = false;   // progress stored, 1 experience, 5 coins
    bool firstFinish = false;   // finished flag set, pass view, 50 coins
    bool showPassView = false;  // else the custom view with the native ad
    ButtonRoute route = ButtonRoute::Timeline;
};

// progress: the difficulty's highest solved level before this win; level: the solved one; last:
// it is the difficulty's last; finished: the difficulty's finished flag before this win;
// levelRose: the experience point raised the player level.
// A newly solved last level whose flag is already set (progress restored from a backup) would
// bring the buttons in by no route: it takes the new-level step's.
RewardPlan planRewards(int progress, int level, bool last, bool finished, bool levelRose);

// Next and replay: another level of the game follows, built in place; otherwise the difficulty
// screen opens.
bool hasNextLevel(int difficulty, int level, int classicCount, int levelCount);

// The bar's target in percent: 100 after a level rise, else the experience percentage; clamped so
// that the bar, which cannot pass 100, always reaches it.
float barTarget(bool levelRose, int experiencePercent);
struct BarStep {
    float percent = 0;
    bool done = false;
};
BarStep barStep(float percent, float target);

// The coins of reaching a player level: its experience row's reward, 0 without a row.
int levelUpReward(const ExcelTable<LOCALSTC_Exp>& table, int playerLevel);
// The side offset of the level-up coins' curve from a pick of 0 or 1.
float sideOffset(int pick);

// The native ad's rectangle as fractions of the window, y from the top: x, y, width, height.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
};
// From the placeholder's centre in window coordinates and its size; all 0 for an empty window.
AdRect nativeAdRect(float centreX, float centreY, float width, float height, float windowWidth,
                    float windowHeight);

}  // namespace game_over_rules
