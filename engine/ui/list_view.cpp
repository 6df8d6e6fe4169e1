/*
 * Stacks items along the scroll direction inside inner_ and sizes that container to fit them.
 * items_ holds the order, while inner_ holds the same widgets as children, so adding and removing
 * change both. These edits only request a layout; doLayout() first drops items that have left
 * inner_, then measures, resizes the container and places each item. jumpToItem() needs final
 * positions, so it runs a pending layout first.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

namespace eng::ui {

ListView* ListView::create() {
    auto* l = new ListView();
    l->autorelease();
    return l;
}

ListView::ListView() = default;

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    // A null item, or one that already has a parent, is ignored without notice.
    if (!item || item->getParent()) return;
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    inner_->addChild(item);
    requestDoLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    // Read before the erase, since the slot then holds the next item or none.
    Widget* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    inner_->removeChild(item, true);
    requestDoLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    for (Widget* w : items_) inner_->removeChild(w, true);
    items_.clear();
    requestDoLayout();
}

Widget* ListView::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    requestDoLayout();
}

void ListView::doLayout() {
    layoutDirty_ = false;
    // Items removed behind the list's back are dropped from it.
    std::erase_if(items_, [this](Widget* w) { return w->getParent() != inner_; });
    const bool vertical = direction_ != Direction::HORIZONTAL;
    // Length an item takes along the scroll direction, with its scale and its two margins on that
    // axis. The placing loop must move the cursor by the same amounts, or the items would not fill
    // the container exactly.
    auto extent = [&](Widget* w) {
        Margin m = w->getLayoutParameter() ? w->getLayoutParameter()->getMargin() : Margin();
        Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
        return vertical ? s.height + m.top + m.bottom : s.width + m.left + m.right;
    };
    float total = 0;
    // The gap goes between items, not before the first: three items of 20 with a gap of 5 total
    // 70.
    for (std::size_t i = 0; i < items_.size(); ++i) total += extent(items_[i]) + (i ? margin_ : 0);
    const Size view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back rather than taken from total, so items start at the top of the size the container
    // really has.
    const Size in = inner_->getContentSize();
    float cursor = vertical ? in.height : 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Widget* w = items_[i];
        Margin m = w->getLayoutParameter() ? w->getLayoutParameter()->getMargin() : Margin();
        Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
        Vec2 a = w->getAnchorPoint();
        if (i) cursor += vertical ? -margin_ : margin_;
        if (vertical) {
            // Centring ignores the side margins: an item 40 wide in a container 100 wide starts at
            // x 30.
            float x = gravity_ == Gravity::LEFT    ? m.left
                      : gravity_ == Gravity::RIGHT ? in.width - s.width - m.right
                                                   : (in.width - s.width) / 2;
            cursor -= m.top;
            // With a container height of 70 and no margins, a first item 20 tall with anchor 0.5
            // is placed at y 60 and leaves the cursor at 50; a gap of 5 then starts the next one
            // at 45.
            w->setPosition(x + a.x * s.width, cursor - (1 - a.y) * s.height);
            cursor -= s.height + m.bottom;
        } else {
            float y = gravity_ == Gravity::TOP      ? in.height - s.height - m.top
                      : gravity_ == Gravity::BOTTOM ? m.bottom
                                                    : (in.height - s.height) / 2;
            cursor += m.left;
            w->setPosition(cursor + a.x * s.width, y + a.y * s.height);
            cursor += s.width + m.right;
        }
    }
}

void ListView::jumpToItem(std::size_t index, Vec2 ratioInView, Vec2 itemAnchor) {
    // Besides updating positions, this drops removed items, so the index refers to the current
    // list.
    if (layoutDirty_) doLayout();
    Widget* w = getItem(index);
    if (!w) return;
    Size s(w->getContentSize().width * w->getScaleX(), w->getContentSize().height * w->getScaleY());
    // The position is that of the item's anchor, so the scaled anchor offset is taken off to reach
    // its lower-left corner.
    Vec2 bottomLeft =
        w->getPosition() - Vec2(w->getAnchorPoint().x * s.width, w->getAnchorPoint().y * s.height);
    Vec2 point = bottomLeft + Vec2(itemAnchor.x * s.width, itemAnchor.y * s.height);
    const Size view = getContentSize();
    // Container position that brings the chosen point of the item to the chosen point of the view.
    // With a view 100 high, a ratio of 0.5 and a point at y 300, the container goes to y -200,
    // before clamping.
    Vec2 target(view.width * ratioInView.x - point.x, view.height * ratioInView.y - point.y);
    // A scroll still running would move the container away from the new position.
    stopAutoScroll();
    setInnerContainerPosition(clampPosition(target));
}

}  // namespace eng::ui
