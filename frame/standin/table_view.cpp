/*
 * Fills the inner container with equal cells fetched from the data source and maps points back to
 * them. Row 0 is at the top while y grows upwards, so placing and hit testing both measure down
 * from the total height.
 */
#include "frame/standin/table_view.h"

#include "engine/actions/action.h"

namespace standin {

TableView::Cell* TableView::Cell::create() {
    return eng::makeAutoreleased<Cell>();
}

bool TableView::initWithViewSize(eng::Size size, eng::Node* container) {
    setContentSize(size);
    if (container) setInnerContainer(container);
    return true;
}

void TableView::reloadData() {
    for (Cell* c : cells_) c->removeFromParent();
    cells_.clear();
    // The touched cell was one of those just removed, so its pointer goes too.
    touchedCell_ = nullptr;
    if (!dataSource_) return;
    cellSize_ = dataSource_->cellSizeForTable(this);
    const long n = dataSource_->numberOfCellsInTableView(this);
    const float total = cellSize_.height * static_cast<float>(n > 0 ? n : 0);
    getInnerContainer()->setContentSize({cellSize_.width, total});
    for (long i = 0; i < n; ++i) {
        Cell* cell = dataSource_->tableCellAtIndex(this, i);
        // A null cell leaves its row empty; the rows below keep their places.
        if (!cell) continue;
        cell->setIdx(i);
        cell->setContentSize(cellSize_);
        cell->setPosition(0, total - cellSize_.height * static_cast<float>(i + 1));
        getInnerContainer()->addChild(cell);
        cells_.push_back(cell);
    }
}

long TableView::indexFromOffset(eng::Vec2 offset) const {
    if (cellSize_.height <= 0 || offset.x < 0 || offset.x >= cellSize_.width) return -1;
    const float total = getInnerContainer()->getContentSize().height;
    if (offset.y < 0 || offset.y >= total) return -1;
    // With three cells 50 high the total is 150, and y 120 gives 30 / 50, row 0.
    const long idx = static_cast<long>((total - offset.y) / cellSize_.height);
    return idx >= 0 && idx < static_cast<long>(cells_.size()) ? idx : -1;
}

TableView::Cell* TableView::cellAtIndex(long idx) const {
    for (Cell* c : cells_)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

}  // namespace standin
