/*
 * Works out the home screen's numbers and choices from plain values, without touching a node or
 * stored data here. listGeometry comes first: its result feeds referenceOffset, entrancePlan and
 * scrollTarget, and the offset from referenceOffset is what entrancePlan takes as f. The remaining
 * functions stand alone and hand back a decision that the caller has to carry out.
 */
#include "menus/home_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/ad_spacing.h"

namespace home_rules {

ListGeometry listGeometry(const ListInput& in) {
    ListGeometry g;
    const bool tall = in.deviceClass == 2;
    g.height = in.windowHeight - (tall ? 240.f : 152.f) - in.bottomBarHeight;
    g.margin = tall ? 30.f : 40.f;
    g.cardCount = std::max(0, in.modeCount) + 1;
    g.rowCount = (g.cardCount + 1) / 2;
    // With 13 modes, a 1920 window and a 307 bar on class 1, L is 1461, 14 cards fill 7 rows, and
    // S is 1461 - (7 x 602 + 490) = -3243.
    g.startOffset = g.height - (static_cast<float>(g.rowCount) * (kRowHeight + g.margin) + g.margin +
                                kFooterHeight + 400.f);
    g.positionY = tall ? in.bottomBarHeight : in.bottomBarHeight - 5.f;
    g.slideTop = in.windowHeight - (tall ? 400.f : 152.f);
    return g;
}

float topBarHeight(int deviceClass) {
    return deviceClass == 2 ? 210.f : 130.f;
}

std::vector<CardPlace> cardGrid(int modeCount, float windowWidth) {
    std::vector<CardPlace> cards;
    const int count = std::max(0, modeCount) + 1;
    for (int c = 0; c < count; ++c) {
        CardPlace p;
        p.row = c / 2;
        p.column = c % 2;
        p.x = windowWidth / 2 + (p.column == 0 ? -kCardOffsetX : kCardOffsetX);
        p.comingSoon = c == count - 1;
        cards.push_back(p);
    }
    return cards;
}

float referenceOffset(const ListGeometry& g, int gameId, int tablePosition, bool scrollToGame) {
    const float s = g.startOffset;
    if (scrollToGame) return s;
    if (gameId == 0) return std::min(s, 0.f);
    const int p = std::max(1, tablePosition);
    // Two cards share a row, so place 5 gives k = 2. With S = -3243 and a margin of 40 the offset
    // becomes -3243 + 1204 + 400 = -1639.
    const int k = (p + 1) / 2 - 1;
    return std::min(std::max(s + static_cast<float>(k) * (kRowHeight + g.margin) + 400.f, s), 0.f);
}

EntrancePlan entrancePlan(const ListGeometry& g, float f, bool firstGame) {
    EntrancePlan plan;
    plan.banner = !firstGame;
    bool known = !firstGame;
    int first = -1;
    for (int i = 0; i < g.rowCount; ++i) {
        if (!known) {
            // Bottom edge of row i at offset f. With L 1461, S -3243 and f -1639, rows 0 to 2 give
            // 2503, 1901 and 1299, so against a slideTop of 1768 row 2 slides first.
            const float bottom = (g.height - g.startOffset) + f - static_cast<float>(i + 1) * kRowHeight -
                                 static_cast<float>(i) * g.margin;
            if (bottom <= g.slideTop) {
                known = true;
                first = i;
            }
        }
        RowEntrance row;
        if (known && i >= first) {
            row.slides = true;
            // With the banner, first stays -1, so row 0 waits 0.05 s and the undelayed slot is the
            // banner's.
            row.delay = kRowStagger * static_cast<float>(i - first);
        }
        plan.rows.push_back(row);
    }
    plan.firstSlidingRow = first;
    return plan;
}

ScrollPlan scrollTarget(const ListGeometry& g, int tablePosition) {
    ScrollPlan plan;
    plan.start = g.startOffset;
    const int k = (std::max(1, tablePosition) - 1) / 2;
    // Centres the row in the list: place 5 gives -3243 + 1204 - 730.5 + 281 = -2488.5, a move of
    // 754.5 units in about 0.42 s.
    const float raw =
        g.startOffset + static_cast<float>(k) * (kRowHeight + g.margin) - g.height / 2 + kRowHeight / 2;
    // A list shorter than its content has S < 0; a shorter content must not invert the range.
    const float low = std::min(g.startOffset, 0.f);
    plan.target = std::clamp(raw, low, 0.f);
    plan.seconds = std::fabs(plan.start - plan.target) / 1800.f;
    return plan;
}

ExitPlan exitPlan(float listHeight, float margin, const std::vector<float>& itemHeights, float innerY) {
    ExitPlan plan;
    const int count = static_cast<int>(itemHeights.size());
    float content = 0;
    for (int i = 0; i < count; ++i) content += itemHeights[static_cast<std::size_t>(i)];
    if (count > 1) content += margin * static_cast<float>(count - 1);
    const float container = std::max(listHeight, content);
    const float y = std::max(innerY, listHeight - container);
    // The list's upper edge in container coordinates, plus 10. For height 1000, margin 40, three
    // items of 562 and innerY 0 it is 1010; the first item bottoms are 1204 and 602, so item 1
    // leads the exit.
    const float top = listHeight + 10.f + std::max(0.f, -y);
    plan.firstItem = count;
    float cursor = container;
    for (int i = 0; i < count; ++i) {
        cursor -= itemHeights[static_cast<std::size_t>(i)];
        if (cursor <= top) {
            plan.firstItem = i;
            break;
        }
        cursor -= margin;
    }
    for (int k = 0; plan.firstItem + k < count; ++k)
        plan.delays.push_back(kRowStagger * static_cast<float>(k + 1));
    return plan;
}

bool isTap(float beganX, float beganY, float endedX, float endedY) {
    const float dx = endedX - beganX;
    const float dy = endedY - beganY;
    return dx * dx + dy * dy <= kTapSlop * kTapSlop;
}

CardAction cardAction(bool leaving, bool unlocked, bool played) {
    if (leaving) return CardAction::Ignore;
    if (!unlocked) return CardAction::OpenUnlock;
    return played ? CardAction::DifficultyScreen : CardAction::FirstLevel;
}

AdSpacing adSpacing(int lastInterstitial, int now) {
    if (lastInterstitial == 0) return AdSpacing::SetNow;
    return interstitialSpaced(now, lastInterstitial) ? AdSpacing::RaiseInterstitial : AdSpacing::Nothing;
}

bool adEventsAllowed(const std::vector<int>& childTags) {
    for (int tag : childTags)
        if (tag == 100 || tag == 102 || tag == 103 || tag == 104) return false;
    return true;
}

NoNetworkStep noNetworkStep(bool launchUnchecked, int count, bool networkAvailable) {
    NoNetworkStep step;
    // This default step carries storedCount 0, so the caller must look at check before storing the
    // count.
    if (!launchUnchecked) return step;
    step.check = true;
    // A stored count outside 0..1 (never written so by the home) counts as one offline launch.
    int next = std::clamp(count, 0, kNoNetworkLaunches - 1);
    // An online launch keeps the count, so the offline launches need not be consecutive.
    if (!networkAvailable) ++next;
    if (next >= kNoNetworkLaunches) {
        step.openWindow = true;
        next = 0;
    }
    step.storedCount = next;
    return step;
}

}  // namespace home_rules
