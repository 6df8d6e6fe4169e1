// The statistics page behind the home's third tab: a totals row over all games, then one row per
// game of the mode table with its icon, name, solved levels out of all and a bar. The rows take no
// taps. Its top bar holds the back button and the feedback button, which carries the badge of new
// support messages and opens the feedback screen.
#pragma once

#include <vector>

#include "engine/base/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/table_view.h"
#include "frame/table_view_ex.h"
#include "frame/win_root.h"
#include "menus/stats_rules.h"

class xjqz_layer_stats : public xjqz_win_root,
                         public eng::ui::TableViewDataSource,
                         public xjqz_TableViewDelegateEx {
  public:
    static constexpr int kBarTag = 1;
    static constexpr int kBadgeTag = 1;

    ~xjqz_layer_stats() override;

    // A new page, or null when its init fails; `feedbackBadge` shows the new-messages badge.
    static xjqz_layer_stats* create(bool feedbackBadge = false);
    static eng::Scene* localfunc_scene();

    bool init() override;
    void localfunc_layerStatusCreateUI();
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    eng::Size tableCellSizeForIndex(eng::ui::TableView* table, std::size_t idx) override;
    eng::ui::TableViewCell* tableCellAtIndex(eng::ui::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(eng::ui::TableView* table) override;
    void tableCellTouchedEx(xjqz_TableViewEx* view, eng::ui::TableViewCell* cell, eng::Vec2 point) override;

    // The figures of row r: 0 the totals, r the mode-table entry r - 1.
    stats_rules::Progress rowProgress(std::size_t row) const;
    void setFeedbackBadge(bool shown);

    xjqz_TableViewEx* getTable() const { return table_; }
    eng::ui::ImageView* getBackButton() const { return backButton_; }
    eng::ui::ImageView* getFeedbackButton() const { return feedbackButton_; }
    eng::Size getCellSize() const { return cellSize_; }

  private:
    void back();
    void openFeedback();

    eng::Size cellSize_;
    xjqz_TableViewEx* table_ = nullptr;
    eng::ui::ImageView* backButton_ = nullptr;
    eng::ui::ImageView* feedbackButton_ = nullptr;
    bool leaving_ = false;
};
