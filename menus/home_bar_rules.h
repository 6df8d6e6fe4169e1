// Decisions of the home's top bar and tab bar as pure functions: the chest's state on a tick and
// on a tap, its countdown text, the tab positions, the pages a tab selection removes and creates,
// and the daily reward's chain to the daily challenge window.
#pragma once

#include <string>
#include <vector>

namespace home_bar_rules {

inline constexpr int kTabCount = 4;
inline constexpr int kModesTab = 1;
inline constexpr int kShopTab = 2;
inline constexpr int kStatsTab = 3;
inline constexpr int kSettingsTab = 4;
inline constexpr int kSettingsPageTag = 100;
inline constexpr int kShopPageTag = 101;
inline constexpr int kCupGiftTag = 102;
// The home's unlock popup and cup gift lie above the bottom bar (z 10) and its tabs (z 11), so that
// their backdrops take the taps meant for what lies below.
inline constexpr int kPopupZ = 12;
inline constexpr int kDailyRewardTag = 103;
inline constexpr int kTurntableTag = 104;
inline constexpr int kSocialLoginTag = 106;
inline constexpr int kStatsPageTag = 107;
inline constexpr int kChestActionTag = 1;
inline constexpr int kChestLastFrame = 55;
inline constexpr int kChestOpenFirstFrame = 40;
inline constexpr float kChestTapLock = 0.5f;
inline constexpr float kDailyRewardDelay = 0.7f;

// "%02d:%02d:%02d" of the seconds left; negative counts show 00:00:00.
std::string countdownText(int seconds);

enum class ChestTick {
    StartIdleLoop,  // ready and no chest action of tag 1: play 0-55 again and again
    KeepRunning,    // ready and a tag-1 action runs (idle loop or opening): hide the countdown
    CountDown,      // not ready: hold frame 55 and show the countdown
};
ChestTick chestTick(bool canGetTreasure, bool hasTaggedAction);

// The pause after each idle play, 4 to 6 s, from a uniform draw in [0, 1).
float chestIdlePause(double uniform01);

enum class ChestTap { Open, Refuse };
ChestTap chestTap(bool canGetTreasure);

// Position of tab base i (1 to 4); the base's bottom lies at bottom-bar height - 137.
float tabX(int tab, float windowWidth);
float tabY(float bottomBarHeight, float baseHeight);

// What selecting a tab does to the pages: at most one of 100, 101 and 107 remains.
struct TabSelection {
    std::vector<int> removeTags;
    int createTag = 0;  // 0: no page to create (tab 1, an unknown tab or the page exists)
    int highlightTag = 0;
    bool clearFeedbackBadge = false;
    bool operator==(const TabSelection&) const = default;
};
TabSelection tabSelection(int tab, const std::vector<int>& existingTags);

// The sprite frame of the tab bases and the highlight.
const char* tabFrame(int deviceClass);

// The daily reward's removal callback opens the daily challenge window only while both keys are
// true; setting it up uses the chain up ("XJ_show_challenge" is then written false).
struct RewardChain {
    bool chain = false;
    bool clearShowChallenge = false;
    bool operator==(const RewardChain&) const = default;
};
RewardChain rewardChain(bool showChallenge, bool showChallengeFirst);

}  // namespace home_bar_rules
