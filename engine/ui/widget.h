// The base of the UI widgets: touch handling with click and touch-event callbacks, enabled and
// bright states, hit testing that respects clipping parents, and press zoom for subclasses.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/event_listener_touch.h"
#include "engine/base/node.h"
#include "engine/base/touch.h"
#include "engine/ui/layout_parameter.h"
#include "engine/ui/scale9_sprite.h"

namespace eng::ui {

class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ClickCallback = std::function<void(Ref*)>;
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    // A touch-enabled widget claims touches that begin inside it and, swallowing (the default),
    // keeps them from what lies below.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // Also tells the widget's widget parents (a scroll view) about its touches.
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // A tap: the touch ended inside after beginning inside. Called after the ENDED touch event.
    void addClickEventListener(ClickCallback cb) { click_ = std::move(cb); }
    void addTouchEventListener(TouchCallback cb) { touch_ = std::move(cb); }

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    Vec2 getTouchBeganPosition() const { return beganAt_; }
    Vec2 getTouchMovePosition() const { return movedAt_; }
    Vec2 getTouchEndPosition() const { return endedAt_; }

    // Whether a design-space point falls on the widget's content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;
    // False when a clipping ancestor (a scroll view) hides the point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;

    // When set (the default for most widgets) the content size comes from the widget's image or
    // text; when cleared the caller's size rules and the image stretches to it.
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    Size getCustomSize() const { return customSize_; }
    // While the widget adapts to its image or text, a size set here is kept as the custom size but
    // the content size stays the image's.
    void setContentSize(const Size& size) override;
    // The natural size of the widget's image or text; nothing for widgets without one.
    virtual std::optional<Size> getNaturalSize() const { return std::nullopt; }

    void setLayoutParameter(LinearLayoutParameter* p) { layoutParameter_ = RefPtr<LinearLayoutParameter>(p); }
    LinearLayoutParameter* getLayoutParameter() const { return layoutParameter_.get(); }

    // Touch phases; public so a parent (scroll view) and tests can drive them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A child tells its widget parents about its touch; scroll views take it over once it drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;

  protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Re-fits image renderers after the content size changes.
    virtual void onSizeChanged() {}
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void releaseUpEvent();
    void cancelUpEvent();
    void notify(TouchEventType type);

    Size customSize_;
    bool ignoreSize_ = true;

  private:
    void updatePressState();

    RefPtr<EventListenerTouchOneByOne> listener_;
    ClickCallback click_;
    TouchCallback touch_;
    RefPtr<LinearLayoutParameter> layoutParameter_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool propagate_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    Vec2 beganAt_, movedAt_, endedAt_;
};

}  // namespace eng::ui
