/*
 * Calculates from the passed values alone and keeps no state, so the caller stores progress and
 * feeds each barStep result into the next call until it is done.
 */
#include "popups/game_over_rules.h"

#include <algorithm>

namespace game_over_rules {

RewardPlan planRewards(int progress, int level, bool last, bool finished, bool levelRose) {
    RewardPlan plan;
    plan.newlySolved = progress < level;
    plan.firstFinish = last && !finished;
    plan.showPassView = plan.firstFinish;
    // The order decides: a first finish goes before a level rise, and a rise on an already
    // finished last level falls through to AfterNewLevel.
    if (!plan.newlySolved)
        plan.route = ButtonRoute::Timeline;
    else if (plan.firstFinish)
        plan.route = ButtonRoute::AfterFirstFinish;
    else if (levelRose && !last)
        plan.route = ButtonRoute::AfterLevelUp;
    else
        plan.route = ButtonRoute::AfterNewLevel;
    return plan;
}

bool hasNextLevel(int difficulty, int level, int classicCount, int levelCount) {
    // With 4 difficulties of 100 levels, only level 100 of difficulty 3 has no successor.
    return difficulty < classicCount - 1 || level < levelCount;
}

float barTarget(bool levelRose, int experiencePercent) {
    if (levelRose) return 100.0f;
    return std::clamp(static_cast<float>(experiencePercent), 0.0f, 100.0f);
}

BarStep barStep(float percent, float target) {
    if (percent >= target) return {target, true};
    // Capped at the target: from 99 the step gives 100, not 100.5, and is done at once.
    const float next = std::min(percent + kBarStep, target);
    return {next, next >= target};
}

int levelUpReward(const ExcelTable<LOCALSTC_Exp>& table, int playerLevel) {
    const LOCALSTC_Exp* row = table.find(playerLevel);
    return row == nullptr ? 0 : std::max(0, row->levelUpCoins());
}

float sideOffset(int pick) {
    return pick == 0 ? 60.0f : -60.0f;
}

AdRect nativeAdRect(float centreX, float centreY, float width, float height, float windowWidth,
                    float windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const float left = centreX - width / 2;
    const float top = centreY + height / 2;
    // Window y grows upwards, hence the flip: a 200 x 100 box centred at (200, 200) in a 400 x 800
    // window gives 0.25, 0.6875, 0.5, 0.125.
    return {left / windowWidth, 1 - top / windowHeight, width / windowWidth, height / windowHeight};
}

}  // namespace game_over_rules
