/*
 * Shows a row or column of cells while holding cells just for the part in view. reloadData asks
 * the source for the sizes and stores running offsets in positions_; updateVisible turns the
 * scroll position into an index range, recycles cells outside it and asks the source for those not
 * yet there. Cells pass between used_ and the pool free_, from which dequeueCell hands them out
 * again. Moving the container runs updateVisible again, so scrolling needs no reload.
 */
#include "engine/ui/table_view.h"

#include <algorithm>

namespace eng::ui {

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    c->autorelease();
    return c;
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto* t = new TableView();
    t->autorelease();
    t->source_ = source;
    t->setContentSize(viewSize);
    t->reloadData();
    return t;
}

TableView::TableView() = default;
TableView::~TableView() = default;

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    reloadData();
}

void TableView::computePositions() {
    positions_.clear();
    std::size_t n = source_ ? source_->numberOfCellsInTableView(this) : 0;
    float at = 0;
    positions_.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        positions_.push_back(at);
        Size s = source_->tableCellSizeForIndex(this, i);
        at += std::max(0.f, vertical() ? s.height : s.width);
    }
    // The closing entry is the total: sizes 40, 60 and 50 give 0, 40, 100, 150. Without cells only
    // a single 0 remains, hence the checks for fewer than two entries.
    positions_.push_back(at);
    const Size view = getContentSize();
    setInnerContainerSize(vertical() ? Size(view.width, at) : Size(at, view.height));
}

Vec2 TableView::offsetFromIndex(std::size_t idx) const {
    if (idx + 1 >= positions_.size()) return {};
    if (!vertical()) return {positions_[idx], 0};
    // Measured from the container's height, which can exceed the total. In a 300-high container,
    // cell 1 of sizes 40, 60, 50 sits at 300 - 100 = 200 and reaches 260, right below cell 0.
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN)
        return {0, inner_->getContentSize().height - positions_[idx + 1]};
    return {0, positions_[idx]};
}

long TableView::indexFromOffset(Vec2 p) const {
    if (positions_.size() < 2) return -1;
    float along = vertical() ? p.y : p.x;
    if (vertical() && fillOrder_ == VerticalFillOrder::TOP_DOWN)
        along = inner_->getContentSize().height - along;
    // The total is left out of the search. With offsets 0, 40, 100, 150, a point at 50 finds 100
    // at index 2 and so gives cell 1; a point at exactly 40 gives cell 1 too. The clamp turns
    // points past either end into the first or last cell.
    auto it = std::upper_bound(positions_.begin(), positions_.end() - 1, along);
    long idx = static_cast<long>(it - positions_.begin()) - 1;
    return std::clamp(idx, 0L, static_cast<long>(positions_.size()) - 2);
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    RefPtr<TableViewCell> c = free_.back();
    free_.pop_back();
    // The caller adds it again; the pool reference ends with this frame.
    c->retain();
    c->autorelease();
    return c.get();
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
    for (TableViewCell* c : used_)
        if (c->getIdx() == static_cast<long>(idx)) return c;
    return nullptr;
}

void TableView::recycle(TableViewCell* cell) {
    if (delegate_) delegate_->tableCellWillRecycle(this, cell);
    if (touched_ == cell) touched_ = nullptr;
    // The pool takes its reference before the container drops its own, so the cell survives the
    // removal.
    free_.emplace_back(cell);
    cell->reset();
    inner_->removeChild(cell, true);
}

void TableView::reloadData() {
    // The loop runs over a copy, so used_ may change during a callback.
    for (TableViewCell* c : std::vector<TableViewCell*>(used_)) recycle(c);
    used_.clear();
    // Comes before the clamp, which depends on the new container size.
    computePositions();
    setInnerContainerPosition(clampPosition(getInnerContainerPosition()));
    updateVisible();
}

void TableView::updateCellAtIndex(std::size_t idx) {
    if (!source_ || idx + 1 >= positions_.size()) return;
    // Recycling the old cell first puts it at the back of the pool, where dequeueCell can pick it
    // up for the same index.
    if (TableViewCell* old = cellAtIndex(idx)) {
        std::erase(used_, old);
        recycle(old);
    }
    TableViewCell* cell = source_->tableCellAtIndex(this, idx);
    if (!cell) return;
    cell->setIdx(static_cast<long>(idx));
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != inner_) inner_->addChild(cell);
    used_.push_back(cell);
}

void TableView::insertCellAtIndex(std::size_t) {
    reloadData();
}
void TableView::removeCellAtIndex(std::size_t) {
    reloadData();
}

void TableView::updateVisible() {
    // updating_ stops a nested run when a source or delegate callback moves the container.
    if (!source_ || updating_ || positions_.size() < 2) return;
    updating_ = true;
    const Size view = getContentSize();
    Vec2 off = getInnerContainerPosition();
    // The part of the container inside the view, in container coordinates.
    Vec2 lo(-off.x, -off.y), hi(-off.x + view.width, -off.y + view.height);
    // The small inset leaves out cells that only touch the edge. With a view of 100, top-down
    // cells of 50 and the top showing, the lower edge counts as 99.999 and gives cell 1; at 100 it
    // would give cell 2.
    long a = indexFromOffset({lo.x + 0.001f, lo.y + 0.001f}),
         b = indexFromOffset({hi.x - 0.001f, hi.y - 0.001f});
    // Top-down indices run against y, so the two ends can arrive swapped.
    long first = std::min(a, b), last = std::max(a, b);
    for (TableViewCell* c : std::vector<TableViewCell*>(used_)) {
        if (c->getIdx() < first || c->getIdx() > last) {
            std::erase(used_, c);
            recycle(c);
        }
    }
    for (long i = first; i <= last; ++i)
        if (!cellAtIndex(static_cast<std::size_t>(i))) updateCellAtIndex(static_cast<std::size_t>(i));
    updating_ = false;
}

void TableView::setContentOffset(Vec2 offset, bool animated) {
    if (animated)
        scrollToPosition(offset, 0.15f, true);
    else
        setInnerContainerPosition(clampPosition(offset));
}

void TableView::onContainerMoved() {
    // Cells are brought up to date first, so the delegate finds those for the new position.
    updateVisible();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtPoint(Vec2 world) const {
    if (!hitTest(world)) return nullptr;
    long idx = indexFromOffset(inner_->convertToNodeSpace(world));
    return idx < 0 ? nullptr : cellAtIndex(static_cast<std::size_t>(idx));
}

void TableView::handlePress(Touch* touch) {
    ScrollView::handlePress(touch);
    // Only a lone finger can tap a cell; the count already includes this touch.
    touched_ = getTouchCount() == 1 ? cellAtPoint(touch->getLocation()) : nullptr;
    if (touched_ && delegate_) delegate_->tableCellHighlight(this, touched_);
}

void TableView::handleMove(Touch* touch) {
    ScrollView::handleMove(touch);
    // Checked after the base call, which may have just turned the touch into a drag; from then on
    // it can no longer tap the cell.
    if (dragging_ && touched_) {
        if (delegate_) delegate_->tableCellUnhighlight(this, touched_);
        touched_ = nullptr;
    }
}

void TableView::handleRelease(Touch* touch) {
    TableViewCell* tapped = touched_;
    touched_ = nullptr;
    // dragging_ still describes this touch, as it is reset at the next press and not on release.
    if (tapped && !dragging_ && delegate_) {
        delegate_->tableCellUnhighlight(this, tapped);
        if (cellAtPoint(touch->getLocation()) == tapped) delegate_->tableCellTouched(this, tapped);
    }
    ScrollView::handleRelease(touch);
}

}  // namespace eng::ui
