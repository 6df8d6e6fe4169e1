/*
 * Checks that the statistics page turns the stored progress into rows, and that its back and
 * feedback buttons work with the home around it. Row 0 sums up all games and each later row
 * belongs to one entry of the mode table; the tests ask the page for these cells directly and read
 * the labels and the bar out of the node tree. Progress is set before the page is opened. The home
 * tests follow the tab highlight and the feedback badge as they pass between the tab and the page.
 */
#include <gtest/gtest.h>

#include "core/app_keys.h"
#include "engine/nodes/progress_timer.h"
#include "menus/layer_feedback.h"
#include "menus/layer_stats.h"
#include "tests/menus/pages_fixture.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

class StatsPage : public PagesTest {
  protected:
    xjqz_layer_stats* open() { return show(xjqz_layer_stats::create()); }
    // Texts of the labels in a built row.
    static std::vector<std::string> texts(eng::Node* cell) {
        std::vector<std::string> out;
        cell->walkInDrawOrder([&out](eng::Node* n) {
            if (auto* l = dynamic_cast<eng::Label*>(n)) out.push_back(l->getString());
        });
        return out;
    }
    static float bar(eng::Node* cell) {
        // The -1 stays when a row has no bar, so a missing bar cannot pass for an empty one.
        float percent = -1;
        cell->walkInDrawOrder([&percent](eng::Node* n) {
            if (auto* p = dynamic_cast<eng::ProgressTimer*>(n)) percent = p->getPercentage();
        });
        return percent;
    }
    eng::ui::TableViewCell* row(xjqz_layer_stats* page, std::size_t r) {
        // Asks the page as the table's data source, so a row can be checked even if it is scrolled
        // out of view.
        return page->tableCellAtIndex(page->getTable(), r);
    }
};

TEST_F(StatsPage, ATotalsRowThenOneRowPerGameOfTheModeTable) {
    xjqz_layer_stats* page = open();
    ASSERT_NE(page, nullptr);
    const auto& modes = Ctrl::getInstance()->localfunc_gdcGetModeTable();
    ASSERT_EQ(modes.size(), 13u);
    EXPECT_EQ(page->numberOfCellsInTableView(page->getTable()), 14u);
    EXPECT_EQ(texts(row(page, 0)), (std::vector<std::string>{"All games", "0/209"}));
    EXPECT_FLOAT_EQ(bar(row(page, 0)), 0);
    // Row 0 holds the totals, so row r shows modes[r - 1].
    for (std::size_t r = 1; r <= modes.size(); ++r) {
        const auto t = texts(row(page, r));
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0], Ctrl::getInstance()->localfunc_gdcGetText(modes[r - 1].nameText));
        EXPECT_EQ(t[1], "0/" + std::to_string(modes[r - 1].totalLevels));
        EXPECT_FLOAT_EQ(bar(row(page, r)), 0);
    }
    EXPECT_EQ(page->getCellSize(), (eng::Size{1002, 150}));
    // This is the height of the visible list, 1363, not that of its 14 rows, which would be 14 *
    // 150 = 2100.
    EXPECT_FLOAT_EQ(page->getTable()->getContentSize().height, 1920 - 250 - 307);
}

TEST_F(StatsPage, SolvedLevelsFillTheirGamesRowAndTheTotals) {
    auto* data = Ctrl::getInstance();
    // A game's row adds up its difficulties: 5 + 2 = 7 of 65 levels, a bar of about 10.8 percent.
    data->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(100, 0, 5);
    data->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(100, 1, 2);
    const auto* hex = data->localfunc_gdcGetModeInfoByGameId(200);
    // Sets each difficulty to its own number of levels, which solves the game completely and must
    // give exactly 100.
    for (int d = 0; d < hex->difficultyCount(); ++d)
        data->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(200, d, hex->levelsOf(d));
    xjqz_layer_stats* page = open();
    EXPECT_EQ(texts(row(page, 1)).at(1), "7/65");
    EXPECT_FLOAT_EQ(bar(row(page, 1)), 700.f / 65);
    EXPECT_EQ(texts(row(page, 2)).at(1),
              std::to_string(hex->totalLevels) + "/" + std::to_string(hex->totalLevels));
    EXPECT_FLOAT_EQ(bar(row(page, 2)), 100);
    const int solved = 7 + hex->totalLevels;
    EXPECT_EQ(texts(row(page, 0)).at(1), std::to_string(solved) + "/209");
    // One full game must not fill the totals bar, which measures against all 209 levels.
    EXPECT_LT(bar(row(page, 0)), 100);
}

TEST_F(StatsPage, TheBackButtonOnTheHomeGivesTheHighlightBackToTheModeList) {
    xjqz_layer_home* h = startHome();
    tap(centre(h->getChildByTag(3)));
    auto* page = dynamic_cast<xjqz_layer_stats*>(h->getChildByTag(107));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(h->getTabHighlight()->getTag(), 30);
    tap(centre(page->getBackButton()));
    // One frame passes before the page is looked up again on the home.
    run(kDt);
    EXPECT_EQ(h->getChildByTag(107), nullptr);
    // The highlight's tag goes from 30, the statistics tab, to 10, the mode list.
    EXPECT_EQ(h->getTabHighlight()->getTag(), 10);
}

TEST_F(StatsPage, TheFeedbackBadgeMovesFromTheTabToTheFeedbackButton) {
    xjqz_layer_home* h = startHome();
    post("XJ_Feedback");
    eng::Node* tabIcon = h->getChildByTag(3)->getChildByTag(1);
    // The badge is the child with tag 1 of the tab's icon, which itself has tag 1 in the tab.
    ASSERT_NE(tabIcon->getChildByTag(1), nullptr);
    tap(centre(h->getChildByTag(3)));
    auto* page = dynamic_cast<xjqz_layer_stats*>(h->getChildByTag(107));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabIcon->getChildByTag(1), nullptr);
    EXPECT_NE(page->getFeedbackButton()->getChildByTag(xjqz_layer_stats::kBadgeTag), nullptr);

    // Removes the badge that came over from the tab, so the next check can only pass through the
    // new event.
    page->setFeedbackBadge(false);
    post("XJ_Feedback");  // news while the page is open show on its button
    EXPECT_NE(page->getFeedbackButton()->getChildByTag(xjqz_layer_stats::kBadgeTag), nullptr);
}

TEST_F(StatsPage, TheFeedbackButtonOpensTheFeedbackScreen) {
    xjqz_layer_stats* page = open();
    tap(centre(page->getFeedbackButton()));
    // The second tap comes before any run() and must not open another screen: the scene ends up
    // with exactly one child.
    tap(centre(page->getFeedbackButton()));
    run(kDt);
    eng::Scene* running = eng::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<xjqz_layer_feedback*>(running->getChildren()[0]), nullptr);
}

TEST_F(StatsPage, DeviceClassesSizeTheRowsAndTheBar) {
    // The class is set before the page is opened; class 3 widens the rows from 1002 to 1200 and
    // keeps their height.
    Ctrl::getInstance()->setDeviceClass(3);
    EXPECT_EQ(open()->getCellSize(), (eng::Size{1200, 150}));
    Ctrl::getInstance()->setDeviceClass(2);
    xjqz_layer_stats* tall = open();
    EXPECT_FLOAT_EQ(tall->getTable()->getPositionY(), 307);  // no lift on the tall phone
    EXPECT_FLOAT_EQ(tall->getFeedbackButton()->getPositionY(), 75);
}

}  // namespace
