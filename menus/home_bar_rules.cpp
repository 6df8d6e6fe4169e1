/*
 * Turns the state of chest, tabs and daily reward into small results for the caller to carry out;
 * nothing here touches a node or stored key. The same readiness flag drives chestTick and
 * chestTap.
 */
#include "menus/home_bar_rules.h"

#include <algorithm>
#include <cstdio>

namespace home_bar_rules {

std::string countdownText(int seconds) {
    const int t = std::max(0, seconds);
    char buf[32];
    // 3725 seconds give 01:02:05; hours are not wrapped at 24.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, (t % 3600) / 60, t % 60);
    return buf;
}

ChestTick chestTick(bool canGetTreasure, bool hasTaggedAction) {
    if (!canGetTreasure) return ChestTick::CountDown;
    return hasTaggedAction ? ChestTick::KeepRunning : ChestTick::StartIdleLoop;
}

float chestIdlePause(double uniform01) {
    const double u = std::clamp(uniform01, 0.0, 1.0);
    return static_cast<float>(4.0 + 2.0 * u);
}

ChestTap chestTap(bool canGetTreasure) {
    return canGetTreasure ? ChestTap::Open : ChestTap::Refuse;
}

float tabX(int tab, float windowWidth) {
    // The centre of the tab's quarter of the window: at width 1080, tab 1 lies at 135 and tab 2 at
    // 405.
    return (static_cast<float>(tab) - 0.5f) * windowWidth / static_cast<float>(kTabCount);
}

float tabY(float bottomBarHeight, float baseHeight) {
    return bottomBarHeight - 137.f + baseHeight / 2;
}

TabSelection tabSelection(int tab, const std::vector<int>& existingTags) {
    TabSelection s;
    // An unknown tab removes no page and leaves highlightTag at 0.
    if (tab < 1 || tab > kTabCount) return s;
    s.highlightTag = 10 * tab;
    const auto exists = [&](int tag) {
        return std::find(existingTags.begin(), existingTags.end(), tag) != existingTags.end();
    };
    // Stays 0 for the modes tab, which has no page of its own, so all three pages are removed.
    int keep = 0;
    switch (tab) {
        case kShopTab:
            keep = kShopPageTag;
            break;
        case kStatsTab:
            keep = kStatsPageTag;
            break;
        case kSettingsTab:
            keep = kSettingsPageTag;
            break;
        default:
            break;
    }
    for (int tag : {kSettingsPageTag, kShopPageTag, kStatsPageTag})
        if (tag != keep && exists(tag)) s.removeTags.push_back(tag);
    // A page already there is kept, not rebuilt: with tags 101 and 107, tab 3 removes 101 and
    // creates nothing.
    if (keep != 0 && !exists(keep)) s.createTag = keep;
    s.clearFeedbackBadge = tab == kStatsTab;
    return s;
}

const char* tabFrame(int deviceClass) {
    return deviceClass == 3 ? "hmqz_zjm08.png" : "hmqz_zjm07.png";
}

RewardChain rewardChain(bool showChallenge, bool showChallengeFirst) {
    RewardChain c;
    c.chain = showChallenge && showChallengeFirst;
    c.clearShowChallenge = c.chain;
    return c;
}

}  // namespace home_bar_rules
