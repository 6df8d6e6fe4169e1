// A scroll view of many equally typed cells from a data source; only the visible cells exist, and
// cells that scroll out are kept for reuse.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace eng::ui {

class TableView;

class TableViewCell : public Node {
  public:
    static TableViewCell* create();
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Forgets the index when the cell is put away for reuse.
    virtual void reset() { idx_ = -1; }

  private:
    long idx_ = -1;
};

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell, unless the per-index size is overridden.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, std::size_t) { return cellSizeForTable(table); }
    // Usually table->dequeueCell() or a new cell, filled for the index.
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) = 0;
    virtual std::size_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    // A tap: the touch began and ended on the cell without dragging.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    virtual void scrollViewDidScroll(TableView*) {}
};

// Neither the data source nor the delegate is owned; their owner clears them before going away.
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    TableView();
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    TableViewDataSource* getDataSource() const { return source_; }
    void setDelegate(TableViewDelegate* d) { delegate_ = d; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the count and sizes and rebuilds the visible cells, keeping the
    // offset within range.
    void reloadData();
    // A cell put away for reuse, or nullptr.
    TableViewCell* dequeueCell();
    // The visible cell of an index, or nullptr.
    TableViewCell* cellAtIndex(std::size_t idx) const;
    void updateCellAtIndex(std::size_t idx);
    void insertCellAtIndex(std::size_t idx);
    void removeCellAtIndex(std::size_t idx);

    // The inner container's position.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    Vec2 minContainerOffset() const { return minPosition(); }
    Vec2 maxContainerOffset() const { return maxPosition(); }
    // The cell index at a point of the inner container (clamped to the cells), or -1 with no cells.
    long indexFromOffset(Vec2 containerPoint) const;
    // The bottom-left of cell `idx` in the inner container.
    Vec2 offsetFromIndex(std::size_t idx) const;
    std::size_t visibleCellCount() const { return used_.size(); }

  protected:
    void onContainerMoved() override;
    void handlePress(Touch* touch) override;
    void handleMove(Touch* touch) override;
    void handleRelease(Touch* touch) override;

  private:
    void computePositions();
    void updateVisible();
    void recycle(TableViewCell* cell);
    TableViewCell* cellAtPoint(Vec2 world) const;
    bool vertical() const { return direction_ != Direction::HORIZONTAL; }

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> positions_;  // start of each cell along the scroll axis, plus the end
    std::vector<TableViewCell*> used_;
    std::vector<RefPtr<TableViewCell>> free_;
    TableViewCell* touched_ = nullptr;
    bool updating_ = false;
};

}  // namespace eng::ui
