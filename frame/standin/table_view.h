// Interim table view until the engine's TableView lands: cells of one size stacked from the top in
// the inner container, built from a data source.
#pragma once

#include <vector>

#include "frame/standin/scroll_view.h"

namespace standin {

class TableView : public ScrollView {
  public:
    class Cell : public eng::Node {
      public:
        static Cell* create();
        long getIdx() const { return idx_; }
        void setIdx(long idx) { idx_ = idx; }

      private:
        long idx_ = -1;
    };
    class DataSource {
      public:
        virtual ~DataSource() = default;
        virtual eng::Size cellSizeForTable(TableView* table) = 0;
        virtual Cell* tableCellAtIndex(TableView* table, long idx) = 0;
        virtual long numberOfCellsInTableView(TableView* table) = 0;
    };

    bool initWithViewSize(eng::Size size, eng::Node* container);
    void setDataSource(DataSource* source) { dataSource_ = source; }
    DataSource* getDataSource() const { return dataSource_; }
    void reloadData();

    // The cell index under a point of the inner container; -1 outside the cells.
    long indexFromOffset(eng::Vec2 offset) const;
    Cell* cellAtIndex(long idx) const;

  protected:
    Cell* touchedCell_ = nullptr;

  private:
    DataSource* dataSource_ = nullptr;
    std::vector<Cell*> cells_;
    eng::Size cellSize_;
};

}  // namespace standin
