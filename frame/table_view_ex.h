// The table view whose tap detection reports to an xjqz_TableViewDelegateEx: a single touch that
// began on a cell and ends inside the view without dragging is a tap; a drag, a second finger or
// an end outside the view is not. The engine table view's own delegate is not told.
#pragma once

#include "engine/ui/table_view.h"
#include "frame/table_view_delegate_ex.h"

class xjqz_TableViewEx : public eng::ui::TableView {
  public:
    static xjqz_TableViewEx* create(eng::ui::TableViewDataSource* dataSource, eng::Size viewSize,
                                    eng::Node* container = nullptr);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    eng::ui::TableViewCell* getTouchedCell() const { return touchedCell_; }

    xjqz_TableViewDelegateEx* delegate = nullptr;

  private:
    void forgetTouchedCell();

    eng::ui::TableViewCell* touchedCell_ = nullptr;
};
