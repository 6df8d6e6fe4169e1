/*
 * Moves an inner container behind a clipped view by finger, by jump or over time. Touches on the
 * view itself and those passed on from children both end in handlePress, handleMove and
 * handleRelease, and a release may hand over to a timed scroll that update() advances. These moves
 * go through setInnerContainerPosition, which raises the events and calls onContainerMoved. A
 * position is the container's bottom-left corner in the view: y runs from a minimum of 0 or less,
 * where the top shows, up to 0, where the bottom shows.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/director.h"

namespace eng::ui {

namespace {
constexpr float kOutsideDamping = 0.5f;  // a drag beyond the edge moves the content half as far
constexpr float kBounceBackTime = 0.3f;
constexpr double kVelocityWindow = 0.1;  // seconds of moves that set the release speed
constexpr float kInertiaTime = 0.7f;
}  // namespace

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    s->autorelease();
    return s;
}

ScrollView::ScrollView() : inner_(Layout::create()) {
    // addChild is redirected into inner_, so the container itself has to be attached another way.
    addProtectedChild(inner_, 1);
    inner_->setAnchorPoint({0, 0});
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // update() drives the timed scrolls, which would not advance without this.
    scheduleUpdate();
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Passing the present size again makes a container now smaller than the view grow to fill it,
    // and clamps its position to the new range.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    // With a view of 100, a container of 300 at y -200 has its top at 100. Growing it to 500 gives
    // y -400, so the top is still at 100.
    float oldTop = inner_->getPositionY() + inner_->getContentSize().height;
    bool first = inner_->getContentSize().height <= 0;
    inner_->setContentSize(s);
    // Keeps the top edge in place (the first time: shows the top).
    float y = first ? view.height - s.height : oldTop - s.height;
    // The position is set directly, so a resize raises no move events and does not call
    // onContainerMoved.
    inner_->setPosition(clampPosition({inner_->getPositionX(), y}));
}

// Does not clamp. Callers that must stay in range clamp first, while a drag with bounce may pass a
// point beyond the edge.
void ScrollView::setInnerContainerPosition(Vec2 position) {
    Vec2 before = inner_->getPosition();
    inner_->setPosition(position);
    edgeEvents(before, position);
    dispatch(EventType::CONTAINER_MOVED);
    onContainerMoved();
}

Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    // The cap at 0 keeps the lower bound from exceeding the upper one, which std::clamp requires.
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

void ScrollView::dispatch(EventType type) {
    if (!listener_) return;
    // Calling a copy lets the listener be replaced from inside the callback.
    ScrollCallback cb = listener_;
    cb(this, type);
}

void ScrollView::edgeEvents(Vec2 before, Vec2 after) {
    Vec2 lo = minPosition();
    if (direction_ != Direction::HORIZONTAL) {
        // An event needs a crossing: with a minimum of -200, going from -190 to -200 reports the
        // top, while -200 to -210 and back reports nothing.
        if (after.y <= lo.y && before.y > lo.y) dispatch(EventType::SCROLL_TO_TOP);
        if (after.y >= 0 && before.y < 0) dispatch(EventType::SCROLL_TO_BOTTOM);
    }
    if (direction_ != Direction::VERTICAL) {
        if (after.x >= 0 && before.x < 0) dispatch(EventType::SCROLL_TO_LEFT);
        if (after.x <= lo.x && before.x > lo.x) dispatch(EventType::SCROLL_TO_RIGHT);
    }
}

// ---- jumps and timed scrolls ----

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    float lo = minPosition().y;
    // With a minimum of -200, 0 % gives -200, 25 % gives -150 and 100 % gives 0.
    setInnerContainerPosition({inner_->getPositionX(), lo - lo * std::clamp(percent, 0.f, 100.f) / 100});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    float lo = minPosition().x;
    setInnerContainerPosition({lo * std::clamp(percent, 0.f, 100.f) / 100, inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    stopAutoScroll();
    Vec2 lo = minPosition();
    setInnerContainerPosition({lo.x * std::clamp(percent.x, 0.f, 100.f) / 100,
                               lo.y - lo.y * std::clamp(percent.y, 0.f, 100.f) / 100});
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float lo = minPosition().y;
    startAutoScroll({inner_->getPositionX(), lo - lo * std::clamp(percent, 0.f, 100.f) / 100}, time,
                    attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    float lo = minPosition().x;
    startAutoScroll({lo * std::clamp(percent, 0.f, 100.f) / 100, inner_->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated) {
    Vec2 lo = minPosition();
    startAutoScroll({lo.x * std::clamp(percent.x, 0.f, 100.f) / 100,
                     lo.y - lo.y * std::clamp(percent.y, 0.f, 100.f) / 100},
                    time, attenuated);
}

void ScrollView::scrollToPosition(Vec2 position, float time, bool attenuated) {
    startAutoScroll(clampPosition(position), time, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    // Without a duration the scroll arrives at once, with no SCROLLING or SCROLLING_ENDED. This
    // branch also keeps a zero time out of the division in update().
    if (time <= 0) {
        stopAutoScroll();
        setInnerContainerPosition(target);
        dispatch(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
        return;
    }
    // A scroll already running is replaced from wherever the container is now, and gets no end
    // event of its own.
    auto_ = {true, inner_->getPosition(), target, time, 0, attenuated};
}

void ScrollView::stopAutoScroll() {
    auto_.active = false;
}

float ScrollView::getScrolledPercentVertical() const {
    float lo = minPosition().y;
    // Content that fits has no range, so the result is 0 and nothing is divided by zero. Beyond an
    // edge the value leaves 0..100: minimum -200 and y -210 give -5.
    return lo >= 0 ? 0 : (1 - inner_->getPositionY() / lo) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lo = minPosition().x;
    return lo >= 0 ? 0 : inner_->getPositionX() / lo * 100;
}

void ScrollView::update(float dt) {
    if (!auto_.active) return;
    auto_.elapsed += dt;
    float t = static_cast<float>(std::min(1.0, auto_.elapsed / auto_.time));
    if (auto_.elapsed + kTimeEpsilon >= auto_.time) t = 1;
    // The cubic curve starts fast and slows down: at half the time, 87.5 % of the way is done.
    float eased = auto_.attenuated ? 1 - std::pow(1 - t, 3.f) : t;
    setInnerContainerPosition(auto_.start + (auto_.target - auto_.start) * eased);
    dispatch(EventType::SCROLLING);
    if (t >= 1) {
        // Cleared before the end events, so that a scroll started by a listener stays active.
        auto_.active = false;
        dispatch(EventType::AUTOSCROLL_ENDED);
        dispatch(EventType::SCROLLING_ENDED);
        onAutoScrollEnded();
    }
}

// ---- dragging ----

void ScrollView::moveInner(Vec2 delta, bool allowOutside) {
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    if (direction_ == Direction::NONE) return;
    Vec2 p = inner_->getPosition() + delta;
    if (allowOutside) {
        Vec2 c = clampPosition(p);
        // Only the part beyond the edge is halved: with a minimum of -200, moving from -195 by -15
        // reaches -210 and becomes -205. What is already outside is halved again on the next move,
        // so a further -10 gives -207.5.
        p = c + (p - c) * kOutsideDamping;
    } else {
        p = clampPosition(p);
    }
    setInnerContainerPosition(p);
}

void ScrollView::handlePress(Touch* touch) {
    stopAutoScroll();
    dragging_ = false;
    pressAt_ = touch->getLocation();
    samples_.clear();
}

void ScrollView::handleMove(Touch* touch) {
    if (!dragging_) {
        // The distance is taken from the press point. Movement made before the threshold is not
        // caught up later; the container starts with the delta of the event that crosses it.
        if (touch->getLocation().distance(pressAt_) < kDragThreshold) return;
        dragging_ = true;
        dispatch(EventType::SCROLLING_BEGAN);
    }
    Vec2 delta = touch->getDelta();
    double now = Director::instance().getTotalTime();
    // Samples older than the window are dropped next, so a finger that slows down before lifting
    // does not throw the content at its earlier speed.
    samples_.push_back({delta, now});
    while (!samples_.empty() && now - samples_.front().at > kVelocityWindow) samples_.pop_front();
    moveInner(delta, bounce_);
    dispatch(EventType::SCROLLING);
}

void ScrollView::handleRelease(Touch*) {
    if (!dragging_) return;
    Vec2 p = inner_->getPosition();
    Vec2 c = clampPosition(p);
    if (!(c == p)) {
        if (p.y > c.y) dispatch(EventType::BOUNCE_BOTTOM);
        if (p.y < c.y) dispatch(EventType::BOUNCE_TOP);
        if (p.x > c.x) dispatch(EventType::BOUNCE_LEFT);
        if (p.x < c.x) dispatch(EventType::BOUNCE_RIGHT);
        // The return is a timed scroll, so SCROLLING_ENDED comes from update() on arrival.
        startAutoScroll(c, kBounceBackTime, true);
        return;
    }
    Vec2 moved;
    double span = 0;
    if (inertia_ && samples_.size() >= 2) {
        for (const Sample& s : samples_) moved += s.delta;
        span = samples_.back().at - samples_.front().at;
    }
    if (span > 0) {
        Vec2 velocity = moved / static_cast<float>(span);
        // Moves of 60 units in 0.1 s make 600 per second; times 0.35 that is a glide of 210 units,
        // cut short at the edge by the clamp.
        startAutoScroll(clampPosition(p + velocity * (kInertiaTime * 0.5f)), kInertiaTime, true);
    } else {
        dispatch(EventType::SCROLLING_ENDED);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool hit = Layout::onTouchBegan(touch, event);
    if (hit) {
        // Counted before handlePress, because an override may read the number of fingers, as the
        // table view does.
        ++touchCount_;
        handlePress(touch);
    }
    return hit;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    touchCount_ = std::max(0, touchCount_ - 1);
    handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    touchCount_ = std::max(0, touchCount_ - 1);
    handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            ++touchCount_;
            handlePress(touch);
            break;
        case TouchEventType::MOVED:
            handleMove(touch);
            // Once dragging, the child's press is off, so its end is a cancel and not a click.
            if (dragging_ && sender != this) sender->setHighlighted(false);
            break;
        case TouchEventType::ENDED:
        // A cancelled touch is released like an ended one, so a container dragged past its edge
        // still returns.
        case TouchEventType::CANCELED:
            touchCount_ = std::max(0, touchCount_ - 1);
            handleRelease(touch);
            break;
    }
}

}  // namespace eng::ui
