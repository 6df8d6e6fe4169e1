/*
 * Turns the base view's touch tracking into highlights and taps for the delegate. A lone touch
 * picks the cell under it as touchedCell_; a drag, a second touch or a cancel forgets it. If it is
 * still set when a touch ends inside the view, that is a tap.
 */
#include "frame/table_view_ex.h"

#include "engine/actions/action.h"

xjqz_TableViewEx* xjqz_TableViewEx::create(DataSource* dataSource, eng::Size viewSize, eng::Node* container) {
    auto* view = eng::makeAutoreleased<xjqz_TableViewEx>();
    view->initWithViewSize(viewSize, container);
    view->setDataSource(dataSource);
    return view;
}

void xjqz_TableViewEx::forgetTouchedCell() {
    if (touchedCell_ && delegate) delegate->tableCellUnhighlightEx(this, touchedCell_);
    touchedCell_ = nullptr;
}

bool xjqz_TableViewEx::onTouchBegan(eng::Touch* touch) {
    if (!isVisibleInTree()) return false;
    const bool taken = TableView::onTouchBegan(touch);
    // The base has already added this touch, so a count of one means no other finger is down.
    if (getTrackedTouchCount() == 1) {
        const long idx = indexFromOffset(getInnerContainer()->convertTouchToNodeSpace(touch));
        touchedCell_ = idx >= 0 ? cellAtIndex(idx) : nullptr;
        if (touchedCell_ && delegate) delegate->tableCellHighlightEx(this, touchedCell_);
    } else if (touchedCell_) {
        forgetTouchedCell();
    }
    return taken;
}

void xjqz_TableViewEx::onTouchMoved(eng::Touch* touch) {
    TableView::onTouchMoved(touch);
    // The base call above must come first, as it updates the moved flag tested here.
    if (touchedCell_ && isTouchMoved()) forgetTouchedCell();
}

void xjqz_TableViewEx::onTouchEnded(eng::Touch* touch) {
    // A hidden view still lets go of the touch, so later touches are not taken for a second finger.
    if (!isVisibleInTree()) {
        onTouchCancelled(touch);
        return;
    }
    if (touchedCell_) {
        eng::Rect box = getBoundingBox();
        // The bounding box is in the parent's space and the touch in world space, so the origin is
        // converted before the test.
        if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
        if (delegate && box.containsPoint(touch->getLocation())) {
            Cell* cell = touchedCell_;
            delegate->tableCellUnhighlightEx(this, cell);
            delegate->tableCellTouchedEx(this, cell, cell->convertTouchToNodeSpace(touch));
        }
        touchedCell_ = nullptr;
    }
    TableView::onTouchEnded(touch);
}

void xjqz_TableViewEx::onTouchCancelled(eng::Touch* touch) {
    TableView::onTouchCancelled(touch);
    if (touchedCell_) forgetTouchedCell();
}
