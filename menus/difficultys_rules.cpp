/*
 * Computes tab choice, row colours, scroll offsets, locks and level numbers from plain arguments,
 * keeping no state between calls. The colour path runs from colourSource through rowColours, which
 * builds the list once, to colourOf, which picks from it through colourIndex. The Scroll made by
 * scrollTarget is the input of firstVisibleRow, so both need the same row count.
 */
#include "menus/difficultys_rules.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/log.h"

namespace difficultys_rules {

bool hasTabs(int classicCount, int difficultyCount) {
    return classicCount < difficultyCount;
}

// Without tabs the request is ignored. With 5 classic of 9 difficulties, request 4 gives the
// classic tab and 5 the extension tab.
int initialTab(int requested, int classicCount, int difficultyCount) {
    if (!hasTabs(classicCount, difficultyCount)) return kTabClassic;
    return requested < classicCount ? kTabClassic : kTabExtension;
}

// From 7 difficulties on, records 201 to 207 are read at int 5; below that, 201 to 205 at int 6.
ColourSource colourSource(int difficultyCount) {
    if (difficultyCount >= 7) return {201, 7, 5};
    return {201, 5, 6};
}

eng::Color3B colourFromInt(int value) {
    // Unsigned, so that the shifts of a negative table value bring in zeros; the top byte is
    // ignored. 0x00332211 gives red 0x11, green 0x22, blue 0x33.
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
            static_cast<std::uint8_t>((v >> 16) & 0xff)};
}

std::vector<eng::Color3B> rowColours(const ExcelTable<LOCALSTC_ModeCellColorData>& table,
                                     int difficultyCount) {
    const ColourSource source = colourSource(difficultyCount);
    std::vector<eng::Color3B> colours;
    colours.reserve(static_cast<std::size_t>(source.count));
    for (int i = 0; i < source.count; ++i) {
        const int key = source.firstRecord + i;
        const LOCALSTC_ModeCellColorData* record = table.find(key);
        if (record == nullptr) {
            eng::logWarn("ModeCellColorData record ", key, " is missing; its rows are white");
            // White holds the place of the missing record; skipping it would shift the colours of
            // all later rows.
            colours.push_back(eng::Color3B::WHITE);
            continue;
        }
        colours.push_back(colourFromInt(record->intAt(static_cast<std::size_t>(source.intIndex))));
    }
    return colours;
}

int colourIndex(int difficulty, int classicCount, int listSize) {
    if (listSize <= 0) return -1;
    const int position = difficulty < classicCount ? difficulty : difficulty - classicCount;
    const int wrapped = position % listSize;
    // The remainder of a negative position is negative in C++: with 6 colours, -1 becomes 5. With
    // 5 classic difficulties, difficulty 12 has position 7 and index 1.
    return wrapped < 0 ? wrapped + listSize : wrapped;
}

eng::Color3B colourOf(const std::vector<eng::Color3B>& colours, int difficulty, int classicCount) {
    const int index = colourIndex(difficulty, classicCount, static_cast<int>(colours.size()));
    return index < 0 ? eng::Color3B::WHITE : colours[static_cast<std::size_t>(index)];
}

Scroll scrollTarget(int rowCount, int requestedRow, float listHeight) {
    Scroll s;
    s.contentHeight = static_cast<float>(std::max(rowCount, 0)) * (kRowHeight + kRowSpacing) + kClosingStrip;
    s.lowest = listHeight - s.contentHeight;
    // Content shorter than the list cannot scroll: its top stays at the list's top.
    if (s.lowest >= 0.0f) {
        s.target = s.lowest;
        return s;
    }
    // With 6 rows in a list 1000 high, the content is 6 x 275 + 50 = 1700 and the lowest offset
    // -700. Row 2 gives 550 - 700 = -150; row 5 would give 675 and is held at 0.
    s.target =
        std::clamp(static_cast<float>(requestedRow) * (kRowHeight + kRowSpacing) + s.lowest, s.lowest, 0.0f);
    return s;
}

std::optional<int> firstVisibleRow(int rowCount, const Scroll& scroll, float visibleHeight) {
    for (int p = 0; p < rowCount; ++p) {
        // The row's bottom edge in list coordinates, rows being stacked down from the content's
        // top. In the example of scrollTarget, row 1 has its bottom at 1063, above a view of 1000,
        // and row 2 at 788, so row 2 is the first.
        const float bottom = scroll.contentHeight - static_cast<float>(p + 1) * kRowHeight -
                             static_cast<float>(p) * kRowSpacing + scroll.target;
        if (bottom <= visibleHeight) return p;
    }
    return std::nullopt;
}

bool isLocked(bool isExtension, bool unlockFlag, int price) {
    return isExtension && !unlockFlag && price != 0;
}

PurchaseOutcome purchase(int balance, int price) {
    return balance < price ? PurchaseOutcome::OpenShop : PurchaseOutcome::Buy;
}

Layout layoutFor(int deviceClass) {
    Layout l;
    if (deviceClass == 2) {
        l.listTopOffset = 486;
        l.bannerDistance = 110;
        l.noTabExtraHeight = 200;
        l.noTabLift = 0;
        l.headerY = 75;
        l.backY = 75;
    } else if (deviceClass == 3) {
        l.nineSliceRows = true;
    }
    return l;
}

int nextLevel(int currentLevel, int levelCount) {
    // The outer max comes last, so a level count of 0 still gives level 1.
    return std::max(1, std::min(currentLevel + 1, levelCount));
}

float progressPercent(int currentLevel, int levelCount) {
    if (levelCount <= 0) return 0.0f;
    return std::clamp(static_cast<float>(currentLevel) / static_cast<float>(levelCount) * 100.0f, 0.0f,
                      100.0f);
}

}  // namespace difficultys_rules
