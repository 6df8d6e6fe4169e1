// What a screen implements to hear taps on an xjqz_TableViewEx, with the touch point inside the
// tapped cell.
#pragma once

#include "engine/base/math.h"
#include "frame/standin/table_view.h"

class xjqz_TableViewEx;

class xjqz_TableViewDelegateEx {
  public:
    virtual ~xjqz_TableViewDelegateEx() = default;
    virtual void tableCellTouchedEx(xjqz_TableViewEx* view, standin::TableView::Cell* cell,
                                    eng::Vec2 point) = 0;
    virtual void tableCellHighlightEx(xjqz_TableViewEx* /*view*/, standin::TableView::Cell* /*cell*/) {}
    virtual void tableCellUnhighlightEx(xjqz_TableViewEx* /*view*/, standin::TableView::Cell* /*cell*/) {}
};
