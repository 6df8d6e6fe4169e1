// The decisions of the difficulty screen, apart from its nodes: tabs, row colours, scroll target,
// first animated row, lock, purchase and the level a row starts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/excel_data.h"
#include "engine/base/math.h"

namespace difficultys_rules {

// Bool, default true: the extension tab carries its new badge until it is first opened.
inline constexpr std::string_view kExtensionNewKey = "XJ_EXTENSION_NEW";

inline constexpr float kRowHeight = 212.0f;
inline constexpr float kRowSpacing = 63.0f;
inline constexpr float kClosingStrip = 50.0f;

// Tab 1 lists the classic difficulties, tab 2 the extension ones.
inline constexpr int kTabClassic = 1;
inline constexpr int kTabExtension = 2;

// The screen shows tabs only when the game lists more difficulties than it has classic ones.
bool hasTabs(int classicCount, int difficultyCount);
// The tab shown first: the one that holds the requested difficulty; always the classic tab
// without tabs.
int initialTab(int requested, int classicCount, int difficultyCount);

// Which records of LOCALSTC_ModeCellColorData hold the row colours, and at which int of each.
struct ColourSource {
    int firstRecord = 201;
    int count = 0;
    int intIndex = 0;  // the colour int: bytes 4 x intIndex to 4 x intIndex + 2
};
ColourSource colourSource(int difficultyCount);
// Red, green, blue in bytes 0, 1, 2 of a colour int.
eng::Color3B colourFromInt(int value);
// The row colours of a game with this many difficulties; a missing record gives white and a log
// line.
std::vector<eng::Color3B> rowColours(const ExcelTable<LOCALSTC_ModeCellColorData>& table,
                                     int difficultyCount);
// The colour list index of difficulty d: d for a classic one, d - C for an extension one, wrapped
// into the list so that a game with more rows than colours still gets one; -1 for an empty list.
int colourIndex(int difficulty, int classicCount, int listSize);
// The colour of difficulty d, white when the list is empty.
eng::Color3B colourOf(const std::vector<eng::Color3B>& colours, int difficulty, int classicCount);

// The scroll of one list: content height, lowest offset (offset 0 puts the content's bottom at the
// list's bottom, the lowest its top at the list's top) and the offset that brings row q to the top
// where the list allows.
struct Scroll {
    float contentHeight = 0;
    float lowest = 0;
    float target = 0;
};
Scroll scrollTarget(int rowCount, int requestedRow, float listHeight);
// The first row that is on screen at that scroll: rows from it on slide in, earlier ones appear in
// place; none when no row is visible.
std::optional<int> firstVisibleRow(int rowCount, const Scroll& scroll, float visibleHeight);

// An extension difficulty with a price stays locked until bought.
bool isLocked(bool isExtension, bool unlockFlag, int price);

// The confirm of the unlock window: buy when the balance covers the price, else open the shop.
enum class PurchaseOutcome { Buy, OpenShop };
PurchaseOutcome purchase(int balance, int price);

// Layout values by device class.
struct Layout {
    float listTopOffset = 386;
    float bannerDistance = 50;
    float noTabExtraHeight = 0;
    float noTabLift = 100;
    float headerY = 98;
    float backY = 138;
    bool nineSliceRows = false;  // row base image stretched to 900 wide
};
Layout layoutFor(int deviceClass);

// The level a row starts: the one after the highest solved, at most the last, at least 1.
int nextLevel(int currentLevel, int levelCount);
// The bar of a row in percent, 0 for a difficulty without levels.
float progressPercent(int currentLevel, int levelCount);

}  // namespace difficultys_rules
