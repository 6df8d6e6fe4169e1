/*
 * Keeps the list's items in an ordered vector beside their parent, the inner container; adding or
 * removing one updates both, but positions change only when doLayout runs.
 */
#include "frame/standin/list_view.h"

#include <algorithm>

namespace standin {

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    if (!item) return;
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    getInnerContainer()->addChild(item);
    requestDoLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    Widget* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent();
    requestDoLayout();
}

long ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::doLayout() {
    layoutDirty_ = false;
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
        total += items_[i]->getContentSize().height + (i ? margin_ : 0);
    // The container is at least as high as the view, so a short list still starts at the top:
    // items 30 and 40 high with margin 5 need 75, and in a view 100 high their bottoms lie at 70
    // and 25.
    const float height = std::max(total, getContentSize().height);
    getInnerContainer()->setContentSize({getContentSize().width, height});
    float top = height;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Widget* item = items_[i];
        if (i) top -= margin_;
        top -= item->getContentSize().height;
        item->setAnchorPoint({0, 0});
        item->setPosition(0, top);
    }
}

}  // namespace standin
