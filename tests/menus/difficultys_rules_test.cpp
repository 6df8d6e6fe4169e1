/*
 * Checks, with tables of numbers, the rules behind a screen of difficulties: tabs, row colours,
 * scrolling, locks, purchases and progress. Apart from the colour table test, which loads records
 * through a core fixture, the rules are plain functions of their arguments and need no screen. The
 * tab and colour rules share one split: a difficulty below the classic count is classic, and one
 * from there on is an extension.
 */
#include "menus/difficultys_rules.h"

#include <gtest/gtest.h>

#include "tests/support/core_env.h"

namespace {

using namespace difficultys_rules;

TEST(DifficultysTabs, TabsOnlyWithExtensionsAndTheFirstTabHoldsTheRequestedDifficulty) {
    // Tabs appear when the total exceeds the classic count. With 5 classic, difficulty 4 is the
    // last classic one and 5 the first extension; with none, difficulty 0 is already an extension.
    // Without tabs the classic tab is given, even for a classic count above the total.
    const struct {
        int requested, classic, count;
        bool tabs;
        int tab;
    } cases[] = {
        {0, 5, 5, false, kTabClassic},  {4, 5, 5, false, kTabClassic},  {0, 5, 7, true, kTabClassic},
        {4, 5, 7, true, kTabClassic},   {5, 5, 7, true, kTabExtension}, {6, 5, 7, true, kTabExtension},
        {0, 0, 2, true, kTabExtension}, {3, 7, 5, false, kTabClassic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.requested << " of " << c.classic << "/" << c.count);
        EXPECT_EQ(hasTabs(c.classic, c.count), c.tabs);
        EXPECT_EQ(initialTab(c.requested, c.classic, c.count), c.tab);
    }
}

TEST(DifficultysColours, SevenOrMoreDifficultiesReadSevenRecordsAtTheSixthIntElseFiveAtTheSeventh) {
    EXPECT_EQ(colourSource(7).count, 7);
    EXPECT_EQ(colourSource(7).intIndex, 5);
    EXPECT_EQ(colourSource(9).count, 7);
    EXPECT_EQ(colourSource(6).count, 5);
    EXPECT_EQ(colourSource(6).intIndex, 6);
    EXPECT_EQ(colourSource(1).firstRecord, 201);
    // Red is in the lowest byte, then green, then blue. The top byte is ignored, also when it
    // makes the int negative.
    EXPECT_EQ(colourFromInt(0x00405060), eng::Color3B(0x60, 0x50, 0x40));
    EXPECT_EQ(colourFromInt(static_cast<int>(0xff0000ffu)), eng::Color3B(0xff, 0, 0));
}

TEST(DifficultysColours, IndexIsThePositionInItsListWrappedIntoTheColourList) {
    // Extensions are counted from 0 again before the wrap: difficulty 12 with 3 classic is
    // position 9, and 9 modulo 5 colours is 4.
    const struct {
        int difficulty, classic, size, index;
    } cases[] = {
        {0, 5, 5, 0},
        {4, 5, 5, 4},
        {5, 5, 7, 0},
        {6, 5, 7, 1},
        // A game with six difficulties gets five colours; more rows than colours wrap.
        {5, 6, 5, 0},
        {8, 9, 7, 1},
        {12, 3, 5, 4},
        // No colours at all: no index, and the row shows white.
        {0, 5, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << " " << c.classic << " " << c.size);
        EXPECT_EQ(colourIndex(c.difficulty, c.classic, c.size), c.index);
    }
    EXPECT_EQ(colourOf({}, 3, 5), eng::Color3B::WHITE);
    EXPECT_EQ(colourOf({{1, 2, 3}, {4, 5, 6}}, 3, 2), eng::Color3B(4, 5, 6));
}

class DifficultysColourTable : public testsupport::CoreTest {};

TEST_F(DifficultysColourTable, ReadsTheRecordsInOrderAndAMissingRecordIsWhite) {
    std::vector<tables::SourceRecord> records;
    // Int 5 carries the number as red and int 6 as green, so a read of the wrong int shows up in
    // the wrong channel. Key 207 is left out for the check of a missing seventh record.
    for (int key = 201; key <= 206; ++key)
        records.push_back({key, 0, 0, 0, 0, key - 200 /* int 5 */, (key - 200) << 8 /* int 6 */});
    env.useTables({{LOCALSTC_ModeCellColorData::kTable, records}});
    const auto& table = ExcelData::getInstance()->table<LOCALSTC_ModeCellColorData>();

    const auto five = rowColours(table, 5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[0], eng::Color3B(0, 1, 0));
    EXPECT_EQ(five[4], eng::Color3B(0, 5, 0));

    const auto seven = rowColours(table, 7);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[0], eng::Color3B(1, 0, 0));
    EXPECT_EQ(seven[5], eng::Color3B(6, 0, 0));
    EXPECT_EQ(seven[6], eng::Color3B::WHITE);
}

TEST(DifficultysScroll, TargetBringsTheRequestedRowToTheTopWithinTheList) {
    // Ten rows: content 10 x 275 + 50 = 2800 in a list of 1000.
    const struct {
        int rows, requested;
        float listHeight, lowest, target;
    } cases[] = {
        {10, 0, 1000, -1800, -1800},
        {10, 1, 1000, -1800, -1525},
        {10, 6, 1000, -1800, -150},
        {10, 7, 1000, -1800, 0},  // near the end: the last rows fill the view
        {10, 9, 1000, -1800, 0},
        {10, -3, 1000, -1800, -1800},  // a classic difficulty leaves the
                                       // extension list at its top
        {2, 1, 1000, 400, 400},        // content shorter than the list stays at the top
        {0, 0, 1000, 950, 950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, row " << c.requested);
        // The lowest position is the list height less the content, 1000 - 2800 = -1800, and each
        // row adds 275: row 6 gives -150. Row 7 would give 125 and is held at 0. With two rows the
        // lowest is already 400, so the target stays there.
        const Scroll s = scrollTarget(c.rows, c.requested, c.listHeight);
        EXPECT_FLOAT_EQ(s.contentHeight, static_cast<float>(c.rows) * 275 + 50);
        EXPECT_FLOAT_EQ(s.lowest, c.lowest);
        EXPECT_FLOAT_EQ(s.target, c.target);
    }
}

TEST(DifficultysScroll, FirstVisibleRowIsTheTopmostRowOnScreen) {
    // A list of 1000 whose visible part is 1000 high; a row counts once its bottom is below the top.
    EXPECT_EQ(firstVisibleRow(10, scrollTarget(10, 0, 1000), 1000), 0);
    EXPECT_EQ(firstVisibleRow(10, scrollTarget(10, 3, 1000), 1000), 3);
    // At the end the row whose bottom part shows counts as on screen.
    EXPECT_EQ(firstVisibleRow(10, scrollTarget(10, 9, 1000), 1000), 6);
    EXPECT_EQ(firstVisibleRow(3, scrollTarget(3, 0, 1000), 1000), 0);
    EXPECT_EQ(firstVisibleRow(0, scrollTarget(0, 0, 1000), 1000), std::nullopt);
    // Every row above the visible part: none slides in.
    EXPECT_EQ(firstVisibleRow(1, Scroll{325, 0, 500}, 100), std::nullopt);
}

TEST(DifficultysLock, OnlyAPricedUnboughtExtensionIsLocked) {
    const struct {
        bool extension, unlocked;
        int price;
        bool locked;
    } cases[] = {
        {true, false, 100, true},   {true, true, 100, false}, {true, false, 0, false},
        {false, false, 100, false}, {true, true, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isLocked(c.extension, c.unlocked, c.price), c.locked);
}

TEST(DifficultysPurchase, ABalanceEqualToThePriceBuysAndLessOpensTheShop) {
    EXPECT_EQ(purchase(100, 100), PurchaseOutcome::Buy);
    EXPECT_EQ(purchase(500, 100), PurchaseOutcome::Buy);
    EXPECT_EQ(purchase(99, 100), PurchaseOutcome::OpenShop);
    EXPECT_EQ(purchase(0, 1), PurchaseOutcome::OpenShop);
}

TEST(DifficultysNextLevel, TheLevelAfterTheHighestSolvedWithinOneAndTheCount) {
    const struct {
        int cur, count, level;
    } cases[] = {{0, 30, 1}, {5, 30, 6}, {29, 30, 30}, {30, 30, 30}, {0, 0, 1}, {-4, 30, 1}};
    // The level is cur + 1, held to the count: 29 of 30 gives 30, and 30 gives 30 again. A count
    // of 0 or a negative cur still gives 1.
    for (const auto& c : cases) EXPECT_EQ(nextLevel(c.cur, c.count), c.level) << c.cur << "/" << c.count;
}

TEST(DifficultysProgress, BarPercentIsGuardedAndClamped) {
    EXPECT_FLOAT_EQ(progressPercent(0, 30), 0);
    EXPECT_FLOAT_EQ(progressPercent(15, 30), 50);
    EXPECT_FLOAT_EQ(progressPercent(30, 30), 100);
    EXPECT_FLOAT_EQ(progressPercent(40, 30), 100);
    // A count of 0 gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(progressPercent(3, 0), 0);
}

}  // namespace
