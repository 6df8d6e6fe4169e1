// The home screen's decisions as pure functions over plain data: the mode list's geometry and
// card grid, which rows slide in and when, the scroll target, the exit plan, the card tap, the
// start of a game, the ad spacing and the no-network count.
#pragma once

#include <vector>

namespace home_rules {

inline constexpr float kRowHeight = 562;
inline constexpr float kCardWidth = 416;
inline constexpr float kCardOffsetX = 242;  // card centres sit this far left and right of the middle
inline constexpr float kFooterHeight = 50;
inline constexpr float kBannerHeight = 389;
inline constexpr float kTapSlop = 15;
inline constexpr float kExitSeconds = 0.9f;
inline constexpr float kRowStagger = 0.05f;
inline constexpr float kBlockerSeconds = 0.8f;
inline constexpr int kNoNetworkLaunches = 2;

// What the list's geometry depends on.
struct ListInput {
    int deviceClass = 1;
    float windowWidth = 1080;
    float windowHeight = 1920;
    float bottomBarHeight = 307;
    int modeCount = 13;
};

struct ListGeometry {
    float height = 0;       // L
    float margin = 0;       // m
    int cardCount = 0;      // C = n + 1 (the coming-soon card last)
    int rowCount = 0;       // R
    float startOffset = 0;  // S
    float positionY = 0;    // the list's bottom
    float slideTop = 0;     // a row whose bottom is at most this slides in on the first start
};
ListGeometry listGeometry(const ListInput& in);

// Top-bar height of the home: 130, 210 on device class 2.
float topBarHeight(int deviceClass);

// A card of the grid: its row, its x inside the row and whether it is the coming-soon card.
struct CardPlace {
    int row = 0;
    int column = 0;
    float x = 0;
    bool comingSoon = false;
    bool operator==(const CardPlace&) const = default;
};
std::vector<CardPlace> cardGrid(int modeCount, float windowWidth);

// Reference offset F that decides which rows slide in. `tablePosition` is the 1-based place of
// the game in the mode table (1 when gameId is 0).
float referenceOffset(const ListGeometry& g, int gameId, int tablePosition, bool scrollToGame);

// The entrance of one list item: hidden rows that slide in after `delay`, or appear at once.
struct RowEntrance {
    bool slides = false;
    float delay = 0;
    bool operator==(const RowEntrance&) const = default;
};
struct EntrancePlan {
    bool banner = false;       // the banner is the first item and slides in without delay
    int firstSlidingRow = -1;  // -1 with the banner, or when no row slides
    std::vector<RowEntrance> rows;
};
EntrancePlan entrancePlan(const ListGeometry& g, float referenceOffset, bool firstGame);

// Where the list scrolls to show a game's card, and how long the move takes.
struct ScrollPlan {
    float start = 0;
    float target = 0;
    float seconds = 0;
};
ScrollPlan scrollTarget(const ListGeometry& g, int tablePosition);

// The exit of the list: the first item (banner, rows, footer in order) that slides out, every
// later one too, the k-th of them after 0.05 x (k + 1) s. `itemHeights` in list order.
struct ExitPlan {
    int firstItem = 0;
    std::vector<float> delays;  // one per sliding item, from firstItem on
};
ExitPlan exitPlan(float listHeight, float margin, const std::vector<float>& itemHeights, float innerY);

// A touch that ended at most 15 units from where it began is a tap.
bool isTap(float beganX, float beganY, float endedX, float endedY);

enum class CardAction { Ignore, OpenUnlock, DifficultyScreen, FirstLevel };
// A leaving screen takes no further taps.
CardAction cardAction(bool leaving, bool unlocked, bool played);

enum class AdSpacing { SetNow, RaiseInterstitial, Nothing };
AdSpacing adSpacing(int lastInterstitial, int now);

// Whether the home may answer "si3" and "sri4": none of its children 100, 102, 103, 104 exists.
bool adEventsAllowed(const std::vector<int>& childTags);

// The once-per-launch no-network count.
struct NoNetworkStep {
    bool check = false;  // the launch had not been counted yet
    int storedCount = 0;
    bool openWindow = false;
    bool operator==(const NoNetworkStep&) const = default;
};
NoNetworkStep noNetworkStep(bool launchUnchecked, int count, bool networkAvailable);

}  // namespace home_rules
