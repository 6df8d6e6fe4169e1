/*
 * Keeps a row of view-sized pages in the scroll view's inner container and moves that container by
 * whole page widths. The release after a drag picks a page and starts a timed scroll; target_
 * holds the goal until the scroll arrives, when current_ takes it over and the listener is called.
 * Adding or removing a page lays the row out again, which ends with a jump to current_.
 */
#include "engine/ui/page_view.h"

#include <algorithm>

namespace eng::ui {

PageView* PageView::create() {
    auto* p = new PageView();
    p->autorelease();
    return p;
}

PageView::PageView() {
    direction_ = Direction::HORIZONTAL;
    setInertiaScrollEnabled(false);
}

void PageView::addPage(Widget* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Widget* page, std::size_t index) {
    // A page that already has a parent is refused, so the same page cannot be listed twice.
    if (!page || page->getParent()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    inner_->addChild(page);
    forceDoLayout();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(static_cast<std::size_t>(it - pages_.begin()));
}

void PageView::removePageAtIndex(std::size_t index) {
    if (index >= pages_.size()) return;
    Widget* page = pages_[index];
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    inner_->removeChild(page, true);
    if (current_ >= pages_.size() && current_ > 0) current_ = pages_.size() - 1;
    forceDoLayout();
}

void PageView::removeAllPages() {
    for (Widget* p : pages_) inner_->removeChild(p, true);
    pages_.clear();
    current_ = 0;
    forceDoLayout();
}

void PageView::doLayout() {
    layoutDirty_ = false;
    const Size view = getContentSize();
    setInnerContainerSize({view.width * static_cast<float>(pages_.size()), view.height});
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i];
        p->ignoreContentAdaptWithSize(false);
        p->setContentSize(view);
        // The position is that of the anchor point: in a 300-wide view, page 2 with anchor x 0.5
        // goes to 600 + 150 = 750, which puts its left edge at 600.
        p->setPosition(view.width * static_cast<float>(i) + p->getAnchorPoint().x * view.width,
                       p->getAnchorPoint().y * view.height);
    }
    // This also cancels a turn under way, without its event.
    setCurrentPageIndex(current_);
}

void PageView::setCurrentPageIndex(std::size_t index) {
    if (pages_.empty()) return;
    current_ = std::min(index, pages_.size() - 1);
    stopAutoScroll();
    turning_ = false;
    setInnerContainerPosition({-getContentSize().width * static_cast<float>(current_), 0});
}

void PageView::scrollToPage(std::size_t index) {
    if (pages_.empty()) return;
    target_ = std::min(index, pages_.size() - 1);
    turning_ = true;
    startAutoScroll({-getContentSize().width * static_cast<float>(target_), 0}, kTurnTime, false);
}

void PageView::handleRelease(Touch*) {
    if (!dragging_ || pages_.empty()) return;
    const float width = getContentSize().width;
    // Positive when dragged towards the next page. With width 400, page 1 and the container at
    // -520 it is 120, past the threshold of 100, so page 2 follows. At -480 it is 80, and the view
    // scrolls back to page 1, which raises TURNING as well.
    float shown = -inner_->getPositionX() - width * static_cast<float>(current_);
    std::size_t next = current_;
    if (shown > width * kTurnThreshold && current_ + 1 < pages_.size()) ++next;
    if (shown < -width * kTurnThreshold && current_ > 0) --next;
    scrollToPage(next);
}

void PageView::onAutoScrollEnded() {
    if (!turning_) return;
    turning_ = false;
    current_ = target_;
    if (pageListener_) {
        // Calling a copy lets the listener be replaced while it runs.
        PageCallback cb = pageListener_;
        cb(this, EventType::TURNING);
    }
}

}  // namespace eng::ui
