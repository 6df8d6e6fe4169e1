/*
 * Checks a list's animated deletions and insertions and a table's touch handling. The list tests
 * build a list of tagged items, add it to the scene, start an edit and step the clock, reading the
 * busy flag and the order of tags along the way. The table tests put four rows at a known place
 * and call the touch handlers directly, while a delegate records the calls it gets as text. One
 * fixture supplies the scene and the clock to both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/list_view_ex.h"
#include "frame/table_view_ex.h"
#include "tests/support/frame_env.h"

namespace {

class ViewsEx : public ::testing::Test {
  protected:
    testsupport::FrameEnv env;
};

// The tag is the index at creation, so it still names the item after an edit has shifted the
// indices.
xjqz_ListViewEx* listOf(int items, float height = 100, float margin = 10) {
    auto* list = xjqz_ListViewEx::create();
    list->setContentSize({500, 1000});
    list->setItemsMargin(margin);
    for (int i = 0; i < items; ++i) {
        auto* item = standin::Widget::create();
        item->setContentSize({500, height});
        item->setTag(i);
        list->pushBackCustomItem(item);
    }
    list->doLayout();
    return list;
}

std::vector<int> tags(const xjqz_ListViewEx* list) {
    std::vector<int> out;
    for (const auto* item : list->getItems()) out.push_back(item->getTag());
    return out;
}

using ListViewEx = ViewsEx;

TEST_F(ListViewEx, DeleteRemovesTheItemsAfterTheAnchorWhenTheMoveEnds) {
    auto* list = listOf(5);
    env.scene->addChild(list);
    list->localfunc_deleteItemsByIndex(1, 2);
    // The call shows its state at once: the list is busy and its scroll bar hidden, while all five
    // items are still there. They leave when the move ends, between 0.1 and 0.25 s after the call.
    EXPECT_TRUE(list->isBusy());
    EXPECT_EQ(list->getScrollBarOpacity(), 0);
    EXPECT_EQ(tags(list), (std::vector<int>{0, 1, 2, 3, 4}));
    env.advance(0.1f);
    list->localfunc_deleteItemsByIndex(0, 1);  // dropped while busy
    env.advance(0.15f);
    EXPECT_FALSE(list->isBusy());
    EXPECT_EQ(list->getScrollBarOpacity(), 80);
    EXPECT_EQ(tags(list), (std::vector<int>{0, 1, 4}));
    // The call that was dropped above works once the list is idle. Had it been queued instead,
    // item 1 would be removed without this second request.
    list->localfunc_deleteItemsByIndex(0, 1);
    env.advance(0.25f);
    EXPECT_EQ(tags(list), (std::vector<int>{0, 4}));
}

TEST_F(ListViewEx, DeleteArgumentsThatNameNoItemsChangeNothing) {
    // In order: a negative anchor, one just past the end, the last item with nothing after it,
    // more items than follow, a count of zero and an anchor far outside. {0, 3} shows that a count
    // too large is refused whole, not cut down to the two items that do follow.
    const struct { int index, count; } cases[] = {{-1, 1}, {3, 1}, {2, 1}, {0, 3}, {0, 0}, {7, 1}};
    for (const auto& c : cases) {
        auto* list = listOf(3);
        env.scene->addChild(list);
        list->localfunc_deleteItemsByIndex(c.index, c.count);
        EXPECT_FALSE(list->isBusy()) << c.index << "+" << c.count;
        env.advance(0.3f);
        EXPECT_EQ(tags(list), (std::vector<int>{0, 1, 2})) << c.index << "+" << c.count;
    }
}

TEST_F(ListViewEx, InsertPlacesTheItemsAfterTheAnchorAndLaysThemOut) {
    auto* list = listOf(3);
    env.scene->addChild(list);
    auto* a = standin::Widget::create();
    a->setContentSize({500, 100});
    a->setTag(10);
    auto* b = standin::Widget::create();
    b->setContentSize({500, 100});
    b->setTag(11);
    // Unlike a deletion, an insertion changes the item list at once, with the new items in the
    // order given. They start hidden, and the first is showing by 0.04 s.
    list->localfunc_addItemsByIndex(0, {a, b});
    EXPECT_TRUE(list->isBusy());
    EXPECT_EQ(tags(list), (std::vector<int>{0, 10, 11, 1, 2}));
    EXPECT_FALSE(a->isVisible());
    list->localfunc_addItemsByIndex(0, {standin::Widget::create()});  // dropped while busy
    env.advance(0.04f);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getContentSize().height, 100);
    env.advance(0.2f);
    EXPECT_FALSE(list->isBusy());
    EXPECT_EQ(tags(list), (std::vector<int>{0, 10, 11, 1, 2}));
    const auto& items = list->getItems();
    // Neighbours lie 110 apart: the height of 100 plus the margin of 10.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i - 1]->getPositionY() - items[i]->getPositionY(), 110) << i;
    list->localfunc_addItemsByIndex(5, {standin::Widget::create()});
    EXPECT_FALSE(list->isBusy());
}

class RecordingDelegate : public xjqz_TableViewDelegateEx {
  public:
    void tableCellTouchedEx(xjqz_TableViewEx*, standin::TableView::Cell* cell, eng::Vec2 point) override {
        events.push_back("tap " + std::to_string(cell->getIdx()));
        lastPoint = point;
    }
    void tableCellHighlightEx(xjqz_TableViewEx*, standin::TableView::Cell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlightEx(xjqz_TableViewEx*, standin::TableView::Cell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    std::vector<std::string> events;
    eng::Vec2 lastPoint;
};

class FourRows : public standin::TableView::DataSource {
  public:
    eng::Size cellSizeForTable(standin::TableView*) override { return {400, 100}; }
    standin::TableView::Cell* tableCellAtIndex(standin::TableView*, long) override {
        return standin::TableView::Cell::create();
    }
    long numberOfCellsInTableView(standin::TableView*) override { return 4; }
};

class TableViewEx : public ViewsEx {
  protected:
    void SetUp() override {
        view = xjqz_TableViewEx::create(&rows, {400, 400});
        view->delegate = &delegate;
        view->reloadData();
        // The view covers x 100 to 500 and y 200 to 600 of the world, which rowPoint relies on.
        // Row 1 has its middle at 200 + 400 - 100 - 50 = 450.
        view->setPosition(100, 200);
        env.scene->addChild(view);
    }
    // World point of the middle of row `row` (0 at the top).
    static eng::Vec2 rowPoint(int row) { return {300, 200 + 400 - 100.0f * static_cast<float>(row) - 50}; }
    eng::RefPtr<eng::Touch> touch(int id, eng::Vec2 at) { return eng::adopt(new eng::Touch(id, at)); }

    FourRows rows;
    RecordingDelegate delegate;
    xjqz_TableViewEx* view = nullptr;
};

TEST_F(TableViewEx, ATapInsideHighlightsThenReportsTheCellAndThePoint) {
    auto t = touch(1, rowPoint(1));
    EXPECT_TRUE(view->onTouchBegan(t.get()));
    view->onTouchEnded(t.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 1", "unhighlight 1", "tap 1"}));
    // The point is in the cell's own coordinates: x is 300 - 100 = 200, and y 450 lies 50 above
    // the lower edge of row 1, at 400.
    EXPECT_FLOAT_EQ(delegate.lastPoint.x, 200);
    EXPECT_FLOAT_EQ(delegate.lastPoint.y, 50);
    EXPECT_EQ(view->getTouchedCell(), nullptr);
}

TEST_F(TableViewEx, ADragIsNeverATap) {
    auto t = touch(1, rowPoint(0));
    view->onTouchBegan(t.get());
    // The finger goes from y 550 to 580 and stays below the view's top at 600, so it is the drag,
    // not leaving the view, that stops the tap.
    t->moveTo(rowPoint(0) + eng::Vec2{0, 30});
    view->onTouchMoved(t.get());
    view->onTouchEnded(t.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));
}

TEST_F(TableViewEx, AnEndOutsideTheViewReportsNothing) {
    auto t = touch(1, rowPoint(2));
    view->onTouchBegan(t.get());
    t->moveTo({300, 50});  // a small move is not a drag, but the finger is now below the view
    view->onTouchEnded(t.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 2"}));
    EXPECT_EQ(view->getTouchedCell(), nullptr);
}

TEST_F(TableViewEx, ASecondFingerUnhighlightsAndNeitherLiftTaps) {
    auto a = touch(1, rowPoint(0));
    auto b = touch(2, rowPoint(3));
    view->onTouchBegan(a.get());
    view->onTouchBegan(b.get());
    view->onTouchEnded(a.get());
    view->onTouchEnded(b.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 0", "unhighlight 0"}));
}

TEST_F(TableViewEx, AHiddenParentRefusesTouches) {
    auto* parent = eng::Node::create();
    // The view itself stays visible, so the refusal has to come from checking its parent.
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    env.scene->addChild(parent);
    parent->setVisible(false);
    auto t = touch(1, rowPoint(0));
    EXPECT_FALSE(view->onTouchBegan(t.get()));
    EXPECT_TRUE(delegate.events.empty());
}

TEST_F(TableViewEx, ATouchThatEndedWhileHiddenLeavesNoStaleTouch) {
    auto t = touch(1, rowPoint(1));
    view->onTouchBegan(t.get());
    view->setVisible(false);
    view->onTouchEnded(t.get());
    // A touch left in the count would make the next finger look like a second one, and the tap on
    // row 2 below would be lost.
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    view->setVisible(true);
    delegate.events.clear();
    auto next = touch(2, rowPoint(2));
    view->onTouchBegan(next.get());
    view->onTouchEnded(next.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 2", "unhighlight 2", "tap 2"}));
}

TEST_F(TableViewEx, CancelUnhighlightsWithoutATap) {
    auto t = touch(1, rowPoint(3));
    view->onTouchBegan(t.get());
    view->onTouchCancelled(t.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"highlight 3", "unhighlight 3"}));
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
}

}  // namespace
