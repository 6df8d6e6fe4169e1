// The frame's decisions as pure functions, apart from the nodes that show them: level advance,
// title, hint payment, sale timer, coin counter steps, the video offer, ad spacing, transition
// timing and the list view's argument checks.
#pragma once

#include <string>
#include <vector>

namespace frame_rules {

struct Position {
    int difficulty = 0;
    int level = 1;
    bool operator==(const Position&) const = default;
};

// Levels of a difficulty; 0 for a difficulty outside the list.
int levelsOf(const std::vector<int>& levelCounts, int difficulty);

// The position after solving `solved`. A finished difficulty moves to the next one at level 1;
// past the classic difficulties (or the lists) the screen stays on the solved difficulty's last
// level, so advancing never enters an extension pack.
Position advanceLevel(Position solved, bool difficultyFinished, int classicCount,
                      const std::vector<int>& levelCounts);

// Whether the level-complete popup may build a next level in place: false only on the last level
// of the last classic difficulty (or beyond it).
bool hasNextLevel(Position solved, int classicCount, const std::vector<int>& levelCounts);

// "name-level", or the challenge text in a challenge.
std::string levelTitle(bool challenge, const std::string& challengeText, const std::string& difficultyName,
                       int level);

// "%02d:%02d:%02d" from an hour on, else "%02d:%02d"; empty when no sale runs (seconds < 0).
std::string saleTimerText(int secondsLeft);

struct HintPayment {
    bool pay = false;
    bool openShop = false;
    bool operator==(const HintPayment&) const = default;
};
HintPayment hintPayment(int balance, int cost);

// The coin counter: the step of a count-up, the next number shown and the font size by digits.
int coinStep(int amount);
struct CoinTick {
    int shown = 0;
    bool done = false;
    bool operator==(const CoinTick&) const = default;
};
CoinTick nextCoinTick(int shown, int step, int balance);
float coinFontSize(const std::string& text);

// What a press of the video button does.
enum class VideoPress { ClickOnly, FirstTimePopup, ShowVideo, NotReadyMessage };
VideoPress videoPress(bool network, int firstWatch, int todayCount, bool videoReady);

inline constexpr int kDailyVideoLimit = 6;
// The video badge and icon after a poll or a reward; at the limit the poll stops for the day.
struct VideoBadge {
    bool badgeVisible = false;
    bool readyIcon = false;
    bool keepPolling = false;
    int remaining = 0;
    bool operator==(const VideoBadge&) const = default;
};
VideoBadge videoBadge(int todayCount, bool videoReady);

// Transition bands (ten of them).
inline constexpr int kBandCount = 10;
inline constexpr float kBandScaleTime = 0.15f;
inline constexpr float kSceneChangeDelay = 0.6f;
inline constexpr float kRevealClearTime = 1.0f;
float coverBandDelay(int band);   // band 0..9
float revealBandDelay(int band);  // band 1..10

// Arguments of the animated list operations over a list of `itemCount` items.
bool listDeleteValid(int index, int count, int itemCount);
bool listInsertValid(int index, int newItems, int itemCount);

}  // namespace frame_rules
