/*
 * Turns touches from the event dispatcher into a press state and callbacks. Enabling touch
 * registers a listener that forwards the four phases to the virtual onTouch methods. A claimed
 * touch updates the highlight, is told to the widget parent when propagation is on, and then
 * reaches the touch callback. The highlight at release picks the outcome: ENDED and perhaps a
 * click, or CANCELED.
 */
#include "engine/ui/widget.h"

#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/ui/layout.h"

namespace eng::ui {

Widget* Widget::create() {
    auto* w = new Widget();
    w->autorelease();
    return w;
}

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Widget::~Widget() {
    // The listener's callbacks hold a bare this, so it has to leave the dispatcher before the
    // widget is gone.
    if (listener_) Director::instance().getEventDispatcher().removeEventListener(listener_.get());
}

void Widget::setTouchEnabled(bool enabled) {
    // A repeated enable would otherwise register a second listener and lose the pointer needed to
    // remove the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher& events = Director::instance().getEventDispatcher();
    if (!enabled) {
        events.removeEventListener(listener_.get());
        listener_.reset();
        return;
    }
    listener_ = RefPtr<EventListenerTouchOneByOne>(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    events.addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    if (!bright_)
        onPressStateChangedToDisabled();
    else if (highlighted_)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    // With ignoreSize_ set and a natural size of 80 by 30, a request for 200 by 50 stores 200 by
    // 50 in customSize_ but makes the node 80 by 30.
    std::optional<Size> natural = ignoreSize_ ? getNaturalSize() : std::nullopt;
    Node::setContentSize(natural ? *natural : size);
    onSizeChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect({}, getContentSize()).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// Hands the original sender upwards until an override stops it. The chain also ends at a plain
// node, because getWidgetParent() looks only at the direct parent.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isVisibleInTree()) return false;
    // A disabled ancestor blocks the touch even when plain nodes lie between, since this walks the
    // whole parent chain.
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && !w->isEnabled()) return false;
    }
    beganAt_ = touch->getLocation();
    if (!hitTest(beganAt_) || !isClippingParentContainsPoint(beganAt_)) return false;
    // A parent or callback may release the widget, so this reference keeps it alive until the
    // phase is finished; the other phases do the same.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    if (propagate_) propagateTouchEvent(TouchEventType::BEGAN, touch);
    notify(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    movedAt_ = touch->getLocation();
    // Dragging off the widget drops the highlight and dragging back restores it, so only the last
    // position counts for a click.
    setHighlighted(hitTest(movedAt_));
    if (propagate_) propagateTouchEvent(TouchEventType::MOVED, touch);
    notify(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    endedAt_ = touch->getLocation();
    if (propagate_) propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the parent has been told: if the parent clears the highlight while handling
    // ENDED, the release becomes CANCELED and no click follows.
    bool wasHighlighted = highlighted_;
    setHighlighted(false);
    if (wasHighlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    endedAt_ = touch->getLocation();
    if (propagate_) propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    cancelUpEvent();
}

// Callbacks run from copies: a handler may replace itself while it runs.
void Widget::notify(TouchEventType type) {
    if (!touch_) return;
    TouchCallback cb = touch_;
    cb(this, type);
}

void Widget::releaseUpEvent() {
    notify(TouchEventType::ENDED);
    // enabled_ is checked after the ENDED callback has run, so a handler that disables the widget
    // there suppresses the click.
    if (click_ && enabled_) {
        ClickCallback cb = click_;
        cb(this);
    }
}

void Widget::cancelUpEvent() {
    notify(TouchEventType::CANCELED);
}

}  // namespace eng::ui
