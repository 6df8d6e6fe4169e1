// The table view whose tap detection reports to an xjqz_TableViewDelegateEx: a single touch that
// began on a cell and ends inside the view without dragging is a tap; a drag, a second finger or
// an end outside the view is not.
#pragma once

#include "frame/standin/table_view.h"
#include "frame/table_view_delegate_ex.h"

class xjqz_TableViewEx : public standin::TableView {
  public:
    static xjqz_TableViewEx* create(DataSource* dataSource, eng::Size viewSize,
                                    eng::Node* container = nullptr);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    Cell* getTouchedCell() const { return touchedCell_; }

    xjqz_TableViewDelegateEx* delegate = nullptr;

  private:
    void forgetTouchedCell();
};
