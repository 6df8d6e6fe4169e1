/*
 * Checks the home's layout, animation, tap and advert rules as plain functions, with no scene or
 * engine running. `device` builds the input for `listGeometry`, whose result then feeds the
 * reference offset, the entrance plan and the scroll target. The exit plan and the remaining rules
 * take bare values. Most tests walk a table of cases and name the current one with SCOPED_TRACE,
 * so a failure tells which row broke.
 */
#include "menus/home_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace hr = home_rules;

namespace {

// Any class other than 2 and 3 yields the class 1 screen of 1080 by 1920. The default of 13 modes
// gives 14 cards, because one coming soon card follows the games.
hr::ListInput device(int deviceClass, int modes = 13) {
    switch (deviceClass) {
        case 2:
            return {2, 1125, 2436, 307, modes};
        case 3:
            return {3, 1536, 2048, 317, modes};
        default:
            return {1, 1080, 1920, 307, modes};
    }
}

}  // namespace

TEST(HomeRules, ListGeometryPerDeviceClass) {
    struct Case {
        int deviceClass;
        float height, margin, start, positionY, slideTop;
    };
    // The start offset is the list height minus the content height: 1461 + 3243 makes a content of
    // 4704 for class 1, and 1889 + 2735 makes 4624 for class 2, whose margins are narrower. For
    // classes 1 and 3 the slide top equals the height plus the fourth input field, 1461 + 307 =
    // 1768 and 1579 + 317 = 1896. Class 2 lies 160 below that sum.
    const Case cases[] = {
        {1, 1461, 40, -3243, 302, 1768},
        {2, 1889, 30, -2735, 307, 2036},
        {3, 1579, 40, -3125, 312, 1896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceClass);
        const hr::ListGeometry g = hr::listGeometry(device(c.deviceClass));
        EXPECT_FLOAT_EQ(g.height, c.height);
        EXPECT_FLOAT_EQ(g.margin, c.margin);
        EXPECT_EQ(g.cardCount, 14);
        EXPECT_EQ(g.rowCount, 7);
        EXPECT_FLOAT_EQ(g.startOffset, c.start);
        EXPECT_FLOAT_EQ(g.positionY, c.positionY);
        EXPECT_FLOAT_EQ(g.slideTop, c.slideTop);
    }
    EXPECT_FLOAT_EQ(hr::topBarHeight(1), 130);
    EXPECT_FLOAT_EQ(hr::topBarHeight(2), 210);
    EXPECT_FLOAT_EQ(hr::topBarHeight(3), 130);
}

TEST(HomeRules, CardGridEndsWithTheComingSoonCard) {
    struct Case {
        int modes;
        int rows;
        int lastColumn;
        float lastX;
    };
    // Cards fill two columns, so with 13 modes the last card has index 13, row 6, column 1. With
    // 12 modes it has index 12 and falls in column 0 of the same row. No modes still leaves one
    // card. The two x values mirror each other around the middle of a 1080 wide screen: 540 - 242
    // and 540 + 242.
    const Case cases[] = {{13, 7, 1, 782}, {12, 7, 0, 298}, {0, 1, 0, 298}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes);
        const auto cards = hr::cardGrid(c.modes, 1080);
        ASSERT_EQ(static_cast<int>(cards.size()), c.modes + 1);
        EXPECT_EQ(cards.back().row + 1, c.rows);
        EXPECT_EQ(cards.back().column, c.lastColumn);
        EXPECT_FLOAT_EQ(cards.back().x, c.lastX);
        // Writing `i + 1 < size` stops before the last card and cannot wrap around for an empty
        // list, as an unsigned `size - 1` would.
        for (std::size_t i = 0; i + 1 < cards.size(); ++i) EXPECT_FALSE(cards[i].comingSoon);
        EXPECT_TRUE(cards.back().comingSoon);
    }
}

TEST(HomeRules, EntrancePlanPicksTheFirstSlidingRow) {
    struct Case {
        const char* name;
        int deviceClass;
        int gameId;
        int position;
        bool scroll;
        bool firstGame;
        int firstRow;               // -1: banner or none
        std::vector<float> delays;  // per row; < 0: the row appears
    };
    // Sliding rows start 0.05 s apart, counted from the first one that slides: with first row 3,
    // row 5 waits 0.1 s. With the banner on show all rows slide and each waits one step longer,
    // since the banner goes before them. A negative entry marks a row that is simply there.
    const std::vector<Case> cases = {
        {"first start", 1, 0, 1, false, true, 0, {0, .05f, .1f, .15f, .2f, .25f, .3f}},
        {"card in row 3", 1, 700, 7, false, true, 3, {-1, -1, -1, 0, .05f, .1f, .15f}},
        {"card in the last row", 1, 1300, 13, false, true, 4, {-1, -1, -1, -1, 0, .05f, .1f}},
        {"scroll to a game", 1, 1300, 13, true, true, 0, {0, .05f, .1f, .15f, .2f, .25f, .3f}},
        {"tall phone", 2, 0, 1, false, true, 0, {0, .05f, .1f, .15f, .2f, .25f, .3f}},
        {"banner shown", 1, 700, 7, false, false, -1, {.05f, .1f, .15f, .2f, .25f, .3f, .35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hr::ListGeometry g = hr::listGeometry(device(c.deviceClass));
        // The offset decides which rows count as in view, so it has to come from the same geometry
        // that the plan is then built from.
        const float f = hr::referenceOffset(g, c.gameId, c.position, c.scroll);
        const hr::EntrancePlan plan = hr::entrancePlan(g, f, c.firstGame);
        EXPECT_EQ(plan.banner, !c.firstGame);
        EXPECT_EQ(plan.firstSlidingRow, c.firstRow);
        ASSERT_EQ(plan.rows.size(), c.delays.size());
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plan.rows[i].slides, c.delays[i] >= 0);
            if (c.delays[i] >= 0) {
                EXPECT_NEAR(plan.rows[i].delay, c.delays[i], 1e-5);
            }
        }
    }
}

TEST(HomeRules, ReferenceOffsetOfARowThreeCard) {
    const hr::ListGeometry g = hr::listGeometry(device(1));
    // Position 7 lies in row (7 - 1) / 2 = 3, and a row takes 602: the 562 high card plus a margin
    // of 40. That gives -3243 + 1806 + 400 = -1037. Position 8 shares the row and so the offset.
    // Position 13 in row 6 would come to 769, which is past the end of the list and is cut to 0.
    EXPECT_FLOAT_EQ(hr::referenceOffset(g, 700, 7, false), -3243 + 3 * 602 + 400);
    EXPECT_FLOAT_EQ(hr::referenceOffset(g, 800, 8, false), -3243 + 3 * 602 + 400);
    EXPECT_FLOAT_EQ(hr::referenceOffset(g, 0, 1, false), -3243);
    EXPECT_FLOAT_EQ(hr::referenceOffset(g, 1300, 13, false), 0);  // lowered to at most 0
}

TEST(HomeRules, NoRowSlidesWhenTheyAllSitAboveTheWindow) {
    hr::ListGeometry g = hr::listGeometry(device(1));
    // With the limit this far down no row qualifies, so the plan has to report -1 and let the rows
    // appear without sliding.
    g.slideTop = -10000;
    const hr::EntrancePlan plan = hr::entrancePlan(g, g.startOffset, true);
    EXPECT_EQ(plan.firstSlidingRow, -1);
    for (const auto& row : plan.rows) EXPECT_FALSE(row.slides);
}

TEST(HomeRules, ScrollTargetCentresTheRowWithinTheList) {
    struct Case {
        int deviceClass;
        int modes;
        int position;
        float target;
    };
    // Rows lie 602 apart, so targets three rows apart differ by 1806: -1886.5 for row 3 and -80.5
    // for row 6. Row 0 would come to -3692.5, beyond the top of the list, and is raised to -3243.
    const Case cases[] = {
        {1, 13, 1, -3243},     // raised to S: the list stays at its top
        {1, 13, 7, -1886.5f},  // row 3 centred
        {1, 13, 13, -80.5f},   // nearly at the end
        {1, 13, 14, -80.5f},   // same row as 13
        {1, 1, 1, 0},          // content shorter than the list: nothing to scroll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const hr::ListGeometry g = hr::listGeometry(device(c.deviceClass, c.modes));
        const hr::ScrollPlan plan = hr::scrollTarget(g, c.position);
        EXPECT_FLOAT_EQ(plan.start, g.startOffset);
        EXPECT_FLOAT_EQ(plan.target, c.target);
        // The list moves at 1800 units a second, so reaching row 3 takes 1356.5 / 1800, about 0.75
        // s.
        EXPECT_NEAR(plan.seconds, std::abs(g.startOffset - c.target) / 1800, 1e-5);
    }
}

TEST(HomeRules, ExitPlanStartsAtTheFirstVisibleItem) {
    const std::vector<float> rows(7, 562);
    std::vector<float> items = rows;
    items.push_back(50);  // footer
    std::vector<float> withBanner = {389};
    // The banner becomes item 0 and pushes the rows down by its 389 plus a margin of 40. This is
    // why the top offset changes from -2803 to -3232.
    withBanner.insert(withBanner.end(), items.begin(), items.end());
    struct Case {
        const char* name;
        const std::vector<float>* items;
        float innerY;
        int first;
    };
    // The eight items and seven margins are 4264 high. At -1000 the content's top is at 3264, so
    // item 2 ends at 1498, above the 1461 high window, and item 3 ends at 896 and is the first in
    // view. At 0 item 3 ends at 1896 and item 4 at 1294, which makes 4 the first. An offset beyond
    // the top still gives item 0.
    const Case cases[] = {
        {"at the top", &items, -2803, 0},
        {"bounced past the top", &items, -5000, 0},
        {"in the middle", &items, -1000, 3},
        {"at the end", &items, 0, 4},
        {"banner at the top", &withBanner, -3232, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hr::ExitPlan plan = hr::exitPlan(1461, 40, *c.items, c.innerY);
        EXPECT_EQ(plan.firstItem, c.first);
        // Items above the window get no delay at all, so index 0 of `delays` belongs to
        // `firstItem`. In the middle case that leaves 8 - 3 = 5 delays, from 0.05 to 0.25 s.
        ASSERT_EQ(plan.delays.size(), c.items->size() - static_cast<std::size_t>(c.first));
        for (std::size_t k = 0; k < plan.delays.size(); ++k)
            EXPECT_NEAR(plan.delays[k], 0.05f * static_cast<float>(k + 1), 1e-5);
    }
    EXPECT_EQ(hr::exitPlan(1461, 40, {}, 0).delays.size(), 0u);
}

TEST(HomeRules, TapIsATouchThatMovedAtMostFifteen) {
    struct Case {
        float x, y;
        bool tap;
    };
    // The limit is a straight distance and includes 15 itself: (9, 12) is exactly 15 away and
    // still a tap, while (11, 11) is about 15.6 away and is not, although neither axis exceeds 15.
    const Case cases[] = {{0, 0, true},      {15, 0, true},   {0, -15, true}, {9, 12, true},
                          {15.1f, 0, false}, {11, 11, false}, {0, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(hr::isTap(100, 200, 100 + c.x, 200 + c.y), c.tap);
    }
}

TEST(HomeRules, CardActionDecidesTheStart) {
    struct Case {
        bool leaving, unlocked, played;
        hr::CardAction action;
    };
    // Leaving is checked first and beats everything else, then the lock, and only an unlocked card
    // looks at whether the game was played.
    const Case cases[] = {
        {false, false, false, hr::CardAction::OpenUnlock},
        {false, false, true, hr::CardAction::OpenUnlock},
        {false, true, true, hr::CardAction::DifficultyScreen},
        {false, true, false, hr::CardAction::FirstLevel},
        {true, true, true, hr::CardAction::Ignore},
        {true, false, false, hr::CardAction::Ignore},
    };
    for (const Case& c : cases) EXPECT_EQ(hr::cardAction(c.leaving, c.unlocked, c.played), c.action);
}

TEST(HomeRules, AdSpacing) {
    struct Case {
        int last, now;
        hr::AdSpacing result;
    };
    // A last time of 0 means none is stored yet, so the clock is only started. After that more
    // than 90 must pass: 190 - 100 does nothing and 191 - 100 raises the advert. The last case has
    // a gap of 4294967294, which does not fit a 32-bit int, so the difference must be taken in a
    // wider type.
    const Case cases[] = {
        {0, 500, hr::AdSpacing::SetNow},
        {100, 190, hr::AdSpacing::Nothing},
        {100, 191, hr::AdSpacing::RaiseInterstitial},
        {100, 50, hr::AdSpacing::Nothing},
        {-2147483647, 2147483647, hr::AdSpacing::RaiseInterstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(hr::adSpacing(c.last, c.now), c.result);
    }
}

TEST(HomeRules, AdEventsWaitForThePagesAndPopupsThatHaveTheirOwn) {
    EXPECT_TRUE(hr::adEventsAllowed({}));
    EXPECT_TRUE(hr::adEventsAllowed({1, 2, 3, 4, 10, 101, 107, 106}));
    // One of these tags among the children is enough to hold the adverts back, whatever else is
    // there. Tags 101, 106 and 107 do not.
    for (int tag : {100, 102, 103, 104}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(hr::adEventsAllowed({1, 2, tag}));
    }
}

TEST(HomeRules, NoNetworkCountOverLaunches) {
    struct Case {
        bool unchecked;
        int count;
        bool network;
        hr::NoNetworkStep step;
    };
    // The expected step holds the new count in its second field and whether the window shows in
    // its third. A first offline launch raises 0 to 1, a second one shows the window and returns
    // to 0, and a launch with network leaves the count alone. Stored values outside 0 and 1 are
    // first brought into that range, so 7 counts as 1, and -3 counts as 0 before the offline
    // launch adds one.
    const Case cases[] = {
        {true, 0, false, {true, 1, false}},   {true, 1, false, {true, 0, true}},
        {true, 1, true, {true, 1, false}},    {true, 0, true, {true, 0, false}},
        {false, 1, false, {false, 0, false}},  // later homes of the same launch
        {true, 7, true, {true, 1, false}},     // a bad stored count
        {true, -3, false, {true, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unchecked << c.count << c.network);
        EXPECT_EQ(hr::noNetworkStep(c.unchecked, c.count, c.network), c.step);
    }
}
