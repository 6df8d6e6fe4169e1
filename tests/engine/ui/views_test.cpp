/*
 * Drives the scrolling views, the table and the edit box through touches and whole frames, then
 * checks positions, events and delegate calls. Content sits in an inner container whose origin is
 * its bottom-left, so a view taller than its window shows its top at window height minus content
 * height and its bottom at 0. Most checks follow from that sum. Tests send input through the
 * dispatcher and let frames pass before reading anything that moves over time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/event_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/list_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::ui {
namespace {

class ViewsTest : public eng::test::EngineTest {
  protected:
    EventDispatcher& events() { return director().getEventDispatcher(); }
    // A drag in steps of one frame each.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        // The frame before each move gives the gesture a duration. Going from y 350 to 150 in 10
        // steps moves 20 a frame, and the last move already reaches the end point, so lifting the
        // finger adds no distance.
        events().touchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            events().touchMoved(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        events().touchEnded(0, to);
    }
    Layout* box(float w, float h) {
        Layout* l = Layout::create();
        l->setContentSize({w, h});
        return l;
    }
};

TEST_F(ViewsTest, ScrollViewJumpsAndScrollsToAPercentage) {
    ScrollView* s = ScrollView::create();
    s->setContentSize({200, 400});
    s->setInnerContainerSize({200, 1400});
    scene->addChild(s);
    // 400 - 1400 = -1000.
    EXPECT_EQ(s->getInnerContainerPosition(), (Vec2{0, -1000}));  // shows the top
    struct Case {
        float percent, y;
    };
    // The position is -1000 + 10 * percent, so 50 gives -500. Percentages outside 0 to 100 are
    // held at the nearer end.
    const Case cases[] = {{0, -1000}, {50, -500}, {100, 0}, {150, 0}, {-10, -1000}};
    for (const Case& c : cases) {
        s->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(s->getInnerContainerPosition().y, c.y) << c.percent;
    }
    std::vector<ScrollView::EventType> seen;
    s->addEventListener([&](Ref*, ScrollView::EventType e) { seen.push_back(e); });
    s->jumpToTop();
    // The scroll lasts one second, which is 60 frames here: 30 frames reach the midpoint, -500,
    // and 30 more reach the end.
    s->scrollToPercentVertical(100, 1, false);
    frames(30);
    EXPECT_NEAR(s->getInnerContainerPosition().y, -500, 1e-2);
    EXPECT_TRUE(s->isAutoScrolling());
    frames(30);
    EXPECT_FLOAT_EQ(s->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(s->isAutoScrolling());
    // The events are searched for rather than compared as a list, because jumping and scrolling
    // may report others in between.
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollView::EventType::SCROLL_TO_BOTTOM), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollView::EventType::AUTOSCROLL_ENDED), seen.end());
    EXPECT_FLOAT_EQ(s->getScrolledPercentVertical(), 100);
}

TEST_F(ViewsTest, DragMovesTheContentAndCancelsAChildsClick) {
    ScrollView* s = ScrollView::create();
    s->setContentSize({200, 400});
    s->setInnerContainerSize({200, 1400});
    scene->addChild(s);
    Button* b = Button::create("x.png");
    // Without this the button would keep the size of its image and ignore the size set next.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({200, 100});
    b->setPosition(100, 1350);  // near the top of the content, visible at first
    b->setTouchEnabled(true);
    int clicks = 0;
    b->addClickEventListener([&](Ref*) { ++clicks; });
    s->addChild(b);
    // The inner container starts at -1000, so the button's centre at 1350 appears at 350. This
    // first click proves the point hits the button, so the unchanged count after the drag shows a
    // cancelled click.
    events().tap({100, 350});
    EXPECT_EQ(clicks, 1);
    drag({100, 350}, {100, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s->isTouchMoved());
    frames(120);  // inertia settles
    // The view starts at its top edge and the drag pulls further down, so the content may not pass
    // -1000, even after inertia.
    EXPECT_LT(s->getInnerContainerPosition().y, -1000 + 200 + 1);
    EXPECT_GE(s->getInnerContainerPosition().y, -1000);
    EXPECT_FALSE(s->isAutoScrolling());
}

TEST_F(ViewsTest, BounceReturnsToTheEdge) {
    ScrollView* s = ScrollView::create();
    s->setContentSize({200, 400});
    s->setInnerContainerSize({200, 800});
    s->setBounceEnabled(true);
    scene->addChild(s);
    drag({100, 200}, {100, 0});  // pulls the top down past its edge
    // The top edge is at 400 - 800 = -400. This is read before more frames run, while the content
    // is still beyond it.
    EXPECT_LT(s->getInnerContainerPosition().y, -400);
    frames(60);
    EXPECT_FLOAT_EQ(s->getInnerContainerPosition().y, -400);
}

TEST_F(ViewsTest, ListInsertRemoveAndLayout) {
    ListView* list = ListView::create();
    list->setContentSize({300, 200});
    list->setItemsMargin(10);
    scene->addChild(list);
    std::vector<Layout*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(box(300, 100));
        list->pushBackCustomItem(rows.back());
    }
    Layout* inserted = box(300, 50);
    list->insertCustomItem(inserted, 1);
    // Lays out at once, so sizes and positions can be read without a frame.
    list->forceDoLayout();
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{rows[0], inserted, rows[1], rows[2]}));
    // Four items have three gaps of 10, hence the 30 and a total of 380.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 100 + 50 + 100 + 100 + 30}));
    // Top down: each item's bottom-left.
    const float expectedY[] = {280, 220, 110, 0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(list->getItem(i)->getPositionY(), expectedY[i]) << i;
    // The indices shift after each removal: this takes out inserted, and the next call takes
    // rows[2]. Two rows and one gap give 210.
    list->removeItem(1);
    list->removeLastItem();
    list->forceDoLayout();
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getIndex(rows[1]), 1);
    EXPECT_EQ(list->getIndex(inserted), -1);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 210}));
    LinearLayoutParameter* p = LinearLayoutParameter::create();
    // The second value is space above the row, which raises the total from 210 to 230.
    p->setMargin({0, 20, 0, 0});
    rows[0]->setLayoutParameter(p);
    // Unlike forceDoLayout, this only marks the list; the new size appears once the director
    // steps.
    list->requestDoLayout();
    director().step(0);  // laid out before drawing
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 230}));
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ViewsTest, PageViewTurnsOnAFarEnoughDrag) {
    PageView* pv = PageView::create();
    pv->setContentSize({400, 300});
    scene->addChild(pv);
    for (int i = 0; i < 3; ++i) pv->addPage(box(1, 1));
    pv->insertPage(box(1, 1), 0);
    EXPECT_EQ(pv->getPages().size(), 4u);
    // Pages are stretched to the view, whatever size they were made with.
    EXPECT_EQ(pv->getItem(1)->getContentSize(), (Size{400, 300}));
    std::vector<std::size_t> turns;
    pv->addEventListener([&](Ref*, PageView::EventType) { turns.push_back(pv->getCurrentPageIndex()); });
    drag({300, 150}, {250, 150});  // an eighth of a page: stays
    frames(30);
    EXPECT_EQ(pv->getCurrentPageIndex(), 0u);
    drag({300, 150}, {100, 150});  // half a page: next
    frames(30);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -400);
    pv->scrollToPage(3);
    frames(30);
    // The short drag reports too, with the index still at 0. Going from page 1 to 3 gives a single
    // event, with none for page 2.
    EXPECT_EQ(turns, (std::vector<std::size_t>{0, 1, 3}));
    pv->setCurrentPageIndex(9);
    // An index past the end is held at the last page, 3. Removing that page then moves the current
    // index to 2.
    EXPECT_EQ(pv->getCurrentPageIndex(), 3u);
    pv->removePageAtIndex(3);
    EXPECT_EQ(pv->getCurrentPageIndex(), 2u);
}

// Cells of 50 x 50 in a 200-high table: creates cells only when nothing can be reused.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    Size cellSizeForTable(TableView*) override { return {200, 50}; }
    TableViewCell* tableCellAtIndex(TableView* t, std::size_t idx) override {
        // The result is null when no cell is free for reuse.
        TableViewCell* c = t->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            c->setContentSize({200, 50});
            ++created;
        }
        // Set on reused cells as well, since they still carry the name of their former row.
        c->setName(std::to_string(idx));
        return c;
    }
    std::size_t numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { taps.push_back(cell->getIdx()); }
    std::size_t count = 100;
    int created = 0;
    std::vector<long> taps;
};

TEST_F(ViewsTest, TableViewReusesCellsAndReportsTaps) {
    Rows rows;
    TableView* t = TableView::create(&rows, {200, 200});
    t->setDelegate(&rows);
    t->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    scene->addChild(t);
    EXPECT_EQ(t->getInnerContainerSize(), (Size{200, 5000}));
    // The top is at 200 - 100 * 50 = -4800.
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());  // the top
    EXPECT_EQ(t->visibleCellCount(), 4u);
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    // Row 0 is at the top of the content: 5000 - 50 = 4950.
    EXPECT_FLOAT_EQ(t->cellAtIndex(0)->getPositionY(), 4950);
    int createdAtFirst = rows.created;
    // Each step is half a row, so five rows can show at once instead of four, which allows for one
    // extra cell. Forty steps scroll 1000, or 20 rows, leaving row 20 at the top and row 0 out of
    // view.
    for (int step = 1; step <= 40; ++step) t->setContentOffset({0, -4800 + 25.f * static_cast<float>(step)});
    EXPECT_LE(rows.created, createdAtFirst + 1);
    ASSERT_NE(t->cellAtIndex(20), nullptr);
    EXPECT_EQ(t->cellAtIndex(20)->getName(), "20");
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
    t->setContentOffset(t->minContainerOffset());
    // 200 - 120 = 80 below the top, which falls in row 1, covering 50 to 100.
    events().tap({100, 120});  // the second row from the top
    EXPECT_EQ(rows.taps, (std::vector<long>{1}));
    drag({100, 170}, {100, 20});
    EXPECT_EQ(rows.taps.size(), 1u);  // a drag is not a tap
    EXPECT_EQ(t->indexFromOffset({0, 4999}), 0);
    // This point is 5000 below the top, where plain division gives 100, yet the answer stays at
    // the last row.
    EXPECT_EQ(t->indexFromOffset({0, 0}), 99);
    rows.count = 2;
    t->reloadData();
    // Two rows need only 100, but the container never gets shorter than the view.
    EXPECT_EQ(t->getInnerContainerSize(), (Size{200, 200}));
    EXPECT_EQ(t->visibleCellCount(), 2u);
    rows.count = 0;
    t->reloadData();
    EXPECT_EQ(t->visibleCellCount(), 0u);
    EXPECT_EQ(t->indexFromOffset({0, 0}), -1);
}

// Flattens the callbacks into strings in arrival order, so one comparison checks both their
// sequence and the text passed.
class Recorder : public EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { log.push_back("changed:" + t); }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction a) override {
        log.push_back(a == EditBoxEndAction::RETURN ? "end:return" : "end");
    }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
    std::vector<std::string> log;
};

TEST_F(ViewsTest, EditBoxDelegateOrderAndMaxLength) {
    EditBox* e = EditBox::create({400, 60}, "frame.png");
    e->setPosition(300, 300);
    scene->addChild(e);
    Recorder r;
    e->setDelegate(&r);
    e->setPlaceHolder("Your feedback");
    e->setMaxLength(5);
    e->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    e->setReturnType(EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(e->getShownLabel()->getString(), "Your feedback");
    // The tap lands on the box's centre and opens editing, which gives the "begin" entry.
    events().tap({300, 300});
    e->insertText("ab");
    // The limit counts characters, not bytes: two are in place, so three of these four fit and the
    // last is dropped.
    e->insertText("\u4f60\u597d\u4e16\u754c");
    e->insertText("z");  // full: no change
    e->pressReturn();
    // The rejected "z" leaves no entry, and the end of editing is reported before the return.
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "changed:ab", "changed:ab\u4f60\u597d\u4e16",
                                               "end:return", "return"}));
    EXPECT_EQ(e->getText(), "ab\u4f60\u597d\u4e16");
    EXPECT_EQ(e->getShownLabel()->getString(), "ab\u4f60\u597d\u4e16");
    e->setText("");
    EXPECT_EQ(e->getShownLabel()->getString(), "Your feedback");
    e->setInputFlag(EditBox::InputFlag::PASSWORD);
    e->setText("abc");
    EXPECT_EQ(e->getShownLabel()->getString(), "***");
    EXPECT_EQ(r.log.size(), 5u);  // setText does not tell the delegate
}

}  // namespace
}  // namespace eng::ui
