// A clipped view onto a larger inner container that the finger drags, with inertia, bounce,
// jumps and timed scrolls to a percentage, and scroll events.
#pragma once

#include <deque>
#include <functional>

#include "engine/ui/layout.h"

namespace eng::ui {

class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using ScrollCallback = std::function<void(Ref*, EventType)>;

    // How far (design units) a finger must move before a touch on a child becomes a drag.
    static constexpr float kDragThreshold = 10;

    static ScrollView* create();
    ScrollView();

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; growing it keeps the top edge where it is.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    // Children go into the inner container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // 0 % is the top (left), 100 % the bottom (right).
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated);
    // Scrolls the inner container to a position, clamped into range.
    void scrollToPosition(Vec2 position, float time, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return auto_.active; }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    // Scroll bars are not drawn by this engine; their settings are kept for callers that read them.
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarOpacity(std::uint8_t o) { scrollBarOpacity_ = o; }
    std::uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }
    void setScrollBarAutoHideEnabled(bool on) { scrollBarAutoHide_ = on; }

    void addEventListener(ScrollCallback cb) { listener_ = std::move(cb); }

    // True once the current (or last) touch moved far enough to drag.
    bool isTouchMoved() const { return dragging_; }
    // Fingers down on the view or its children now.
    int getTouchCount() const { return touchCount_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;

  protected:
    void onSizeChanged() override;
    // After every move of the inner container.
    virtual void onContainerMoved() {}
    void dispatch(EventType type);
    Vec2 minPosition() const;
    Vec2 maxPosition() const { return {0, 0}; }
    Vec2 clampPosition(Vec2 p) const;
    virtual void handlePress(Touch* touch);
    virtual void handleMove(Touch* touch);
    virtual void handleRelease(Touch* touch);
    void moveInner(Vec2 delta, bool allowOutside);
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    // Called when a timed scroll arrives; page views pick their page here.
    virtual void onAutoScrollEnded() {}

    Layout* inner_;
    Direction direction_ = Direction::VERTICAL;
    bool dragging_ = false;

  private:
    void edgeEvents(Vec2 before, Vec2 after);
    struct AutoScroll {
        bool active = false;
        Vec2 start, target;
        float time = 0;
        double elapsed = 0;
        bool attenuated = false;
    } auto_;
    struct Sample {
        Vec2 delta;
        double at;
    };
    std::deque<Sample> samples_;
    Vec2 pressAt_;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    bool scrollBarAutoHide_ = true;
    std::uint8_t scrollBarOpacity_ = 100;
    int touchCount_ = 0;
    ScrollCallback listener_;
};

}  // namespace eng::ui
