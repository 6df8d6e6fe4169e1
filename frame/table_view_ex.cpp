#include "frame/table_view_ex.h"

#include "engine/actions/action.h"
#include "engine/platform/log.h"

xjqz_TableViewEx* xjqz_TableViewEx::create(eng::ui::TableViewDataSource* dataSource, eng::Size viewSize,
                                           eng::Node* container) {
    auto* view = eng::makeAutoreleased<xjqz_TableViewEx>();
    view->setContentSize(viewSize);
    view->setDataSource(dataSource);
    // The engine's table view keeps its cells in its own inner container.
    if (container) eng::logWarn("xjqz_TableViewEx: a given container is not used");
    return view;
}

void xjqz_TableViewEx::forgetTouchedCell() {
    if (touchedCell_ && delegate) delegate->tableCellUnhighlightEx(this, touchedCell_);
    touchedCell_ = nullptr;
}

bool xjqz_TableViewEx::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isVisibleInTree()) return false;
    const bool taken = TableView::onTouchBegan(touch, event);
    if (getTouchCount() == 1) {
        const long idx = indexFromOffset(getInnerContainer()->convertTouchToNodeSpace(touch));
        touchedCell_ = idx >= 0 ? cellAtIndex(static_cast<std::size_t>(idx)) : nullptr;
        if (touchedCell_ && delegate) delegate->tableCellHighlightEx(this, touchedCell_);
    } else if (touchedCell_) {
        forgetTouchedCell();
    }
    return taken;
}

void xjqz_TableViewEx::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    TableView::onTouchMoved(touch, event);
    if (touchedCell_ && isTouchMoved()) forgetTouchedCell();
}

void xjqz_TableViewEx::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // A hidden view still lets go of the touch, so later touches are not taken for a second finger.
    if (!isVisibleInTree()) {
        onTouchCancelled(touch, event);
        return;
    }
    if (touchedCell_) {
        eng::Rect box = getBoundingBox();
        if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
        if (delegate && box.containsPoint(touch->getLocation())) {
            eng::ui::TableViewCell* cell = touchedCell_;
            delegate->tableCellUnhighlightEx(this, cell);
            delegate->tableCellTouchedEx(this, cell, cell->convertTouchToNodeSpace(touch));
        }
        touchedCell_ = nullptr;
    }
    TableView::onTouchEnded(touch, event);
}

void xjqz_TableViewEx::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    TableView::onTouchCancelled(touch, event);
    if (touchedCell_) forgetTouchedCell();
}
