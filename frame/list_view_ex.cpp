/*
 * A vertical list that folds items away under a chosen item or unfolds new ones from beneath it.
 * Both edits start only when the list is idle, mark it busy, move the items with timed actions and
 * finish in endAnimation, where a real layout replaces the animated positions. Deletion removes
 * the items after their movement, while insertion puts them into the list first, flat and hidden,
 * and then lets them grow out of the chosen item.
 */
#include "frame/list_view_ex.h"

#include "engine/actions/action.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "frame/frame_rules.h"

xjqz_ListViewEx* xjqz_ListViewEx::create() {
    auto* list = eng::makeAutoreleased<xjqz_ListViewEx>();
    if (!list->init()) return nullptr;
    return list;
}

bool xjqz_ListViewEx::init() {
    setDirection(Direction::VERTICAL);
    busy = false;
    moveDuration = 0.2f;
    return true;
}

// Scrolling is stopped first because the moves are worked out from where the items stand now. The
// busy flag makes both edit methods return without effect until endAnimation clears it.
void xjqz_ListViewEx::beginAnimation() {
    stopAutoScroll();
    busy = true;
    setScrollBarOpacity(0);
}

void xjqz_ListViewEx::endAnimation() {
    // The item moves end on this frame too; the layout has the last word on where items sit.
    for (eng::ui::Widget* item : getItems()) item->stopAllActions();
    getInnerContainer()->stopAllActions();
    requestDoLayout();
    doLayout();
    busy = false;
    setScrollBarOpacity(kScrollBarOpacity);
}

// Removes the count items after index; the item at index stays and is the place they fold into.
// The range check has to come before the unchecked lookups below.
void xjqz_ListViewEx::localfunc_deleteItemsByIndex(int index, int count) {
    if (busy) return;
    const auto& items = getItems();
    if (!frame_rules::listDeleteValid(index, count, static_cast<int>(items.size()))) return;
    beginAnimation();
    const float d = moveDuration;
    const float m = getItemsMargin();
    const auto at = [&items](int i) { return items[static_cast<std::size_t>(i)]; };
    const eng::Vec2 anchor = at(index)->getPosition();
    // Distance by which the items below close up: two removed items 100 high with a margin of 10
    // give 2 * 10 + 200 = 220.
    float e = static_cast<float>(count) * m;
    std::vector<eng::RefPtr<eng::ui::Widget>> removed;
    for (int i = 1; i <= count; ++i) {
        eng::ui::Widget* item = at(index + i);
        // Orders of -2, -3 and so on draw each further item beneath the one before it as they
        // gather at the anchor.
        item->setLocalZOrder(-(i + 1));
        item->runAction(eng::MoveTo::create(d, anchor));
        removed.emplace_back(item);
        e += item->getContentSize().height;
    }
    for (int i = index + count + 1; i < static_cast<int>(items.size()); ++i)
        at(i)->runAction(eng::MoveBy::create(d, {0, e}));
    runAction(eng::delayThenCall(d, [this, removed] {
        for (const auto& item : removed) {
            // The index is looked up anew for each item, since every removal shifts those behind
            // it; an item no longer in the list is skipped.
            const long i = getIndex(item.get());
            if (i >= 0) removeItem(static_cast<std::size_t>(i));
        }
        endAnimation();
    }));
    // Keep the content on the list's lower edge when the removal would lift it off.
    const float listY = convertToWorldSpace({0, 0}).y;
    eng::ui::Widget* last = items.back();
    const float lastY = last->getParent()->convertToWorldSpace(last->getPosition()).y;
    if (listY < e + lastY)
        for (eng::ui::Widget* item : items) item->runAction(eng::MoveBy::create(d, {0, listY - (e + lastY)}));
}

void xjqz_ListViewEx::localfunc_addItemsByIndex(int index, const std::vector<eng::ui::Widget*>& newItems) {
    if (busy) return;
    if (!frame_rules::listInsertValid(index, static_cast<int>(newItems.size()),
                                      static_cast<int>(getItems().size())))
        return;
    // Checked before beginAnimation, so a refused call leaves the list neither busy nor partly
    // filled.
    for (eng::ui::Widget* item : newItems)
        if (!item) return;
    beginAnimation();
    const float d = moveDuration;
    const float m = getItemsMargin();
    // Taken before the loop below flattens the items; the first item's height is later given to
    // all the new ones.
    const float h = newItems.front()->getContentSize().height;
    eng::ui::Widget* anchorItem = getItems()[static_cast<std::size_t>(index)];
    eng::ui::Widget* oldLast = getItems().back();
    // Both edges are measured before the insertion, because the layout that follows can move the
    // old last item.
    const float oldLastWorldY = oldLast->getParent()->convertToWorldSpace(oldLast->getPosition()).y;
    const float listWorldY = convertToWorldSpace({0, 0}).y;
    const bool anchorWasLast = anchorItem == oldLast;
    float sum = 0;
    for (std::size_t k = 0; k < newItems.size(); ++k) {
        eng::ui::Widget* item = newItems[k];
        // Zero height and invisibility let the items join the list without their full size showing
        // before the unfolding starts.
        item->setContentSize({item->getContentSize().width, 0});
        item->setVisible(false);
        insertCustomItem(item, static_cast<std::size_t>(index) + 1 + k);
        sum += m + item->getContentSize().height;
    }
    requestDoLayout();
    doLayout();
    if (eng::Node* tagged = oldLast->getChildByTag(1)) tagged->setOpacity(255);

    // These references keep the new items and the anchor alive through the wait, whatever the
    // caller does with its own.
    std::vector<eng::RefPtr<eng::ui::Widget>> added(newItems.begin(), newItems.end());
    eng::RefPtr<eng::ui::Widget> anchorRef(anchorItem);
    runAction(eng::delayThenCall(
        kInsertWait, [this, added, anchorRef, index, h, m, d, sum, oldLastWorldY, listWorldY, anchorWasLast] {
            const eng::Vec2 p = anchorRef->getPosition();
            float total = sum;
            for (std::size_t x = 1; x <= added.size(); ++x) {
                eng::ui::Widget* item = added[x - 1].get();
                item->setLocalZOrder(-static_cast<int>(x + 1));
                item->setPosition(p);
                item->setVisible(true);
                item->setContentSize({item->getContentSize().width, h});
                // With a height of 100 and a margin of 10, the first item drops 110 and the second
                // 220, while the items after them move down by the total of 220.
                item->runAction(eng::MoveBy::create(d, {0, -static_cast<float>(x) * (h + m)}));
            }
            total += static_cast<float>(added.size()) * h;
            const auto& items = getItems();
            for (std::size_t i = static_cast<std::size_t>(index) + added.size() + 1; i < items.size(); ++i)
                items[i]->runAction(eng::MoveBy::create(d, {0, -total}));
            // When the unfolded item was the last one and stood at or above the list's lower edge,
            // the container rises by the same total so that the new items come into view.
            if (oldLastWorldY >= listWorldY && anchorWasLast)
                getInnerContainer()->runAction(eng::MoveBy::create(d, {0, total}));
            runAction(eng::delayThenCall(d, [this] { endAnimation(); }));
        }));
}
