// Delivers touches to one-by-one listeners: negative fixed priorities first, then scene-graph
// listeners from the front-most node back, then positive fixed priorities.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/touch.h"

namespace eng {

class EventListenerTouchOneByOne;
class Node;
class Touch;

struct TouchPoint {
    int id = 0;
    Vec2 location;  // design coordinates
};

// Scene-graph listeners are silent while their node is outside the running scene, paused, or hidden
// (itself or an ancestor). A listener removed during a dispatch is not called afterwards; one added
// during a dispatch takes part from the next touch event on. A claimed touch still ends or cancels
// at its listener after the node was hidden, so widgets can reset their pressed state.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    // Lower values come first; 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void touchesBegan(std::span<const TouchPoint> touches);
    void touchesMoved(std::span<const TouchPoint> touches);
    void touchesEnded(std::span<const TouchPoint> touches);
    void touchesCancelled(std::span<const TouchPoint> touches);
    void touchBegan(int id, Vec2 location) {
        touchesBegan(std::span<const TouchPoint>(&single(id, location), 1));
    }
    void touchMoved(int id, Vec2 location) {
        touchesMoved(std::span<const TouchPoint>(&single(id, location), 1));
    }
    void touchEnded(int id, Vec2 location) {
        touchesEnded(std::span<const TouchPoint>(&single(id, location), 1));
    }
    void touchCancelled(int id, Vec2 location) {
        touchesCancelled(std::span<const TouchPoint>(&single(id, location), 1));
    }
    // A full tap at one point.
    void tap(Vec2 location, int id = 0) {
        touchBegan(id, location);
        touchEnded(id, location);
    }
    std::size_t activeTouchCount() const { return touches_.size(); }

    void clear();

  private:
    enum class Phase { Moved, Ended, Cancelled };
    TouchPoint& single(int id, Vec2 location) {
        scratch_ = {id, location};
        return scratch_;
    }
    std::vector<RefPtr<EventListenerTouchOneByOne>> ordered() const;
    static bool canReceive(const EventListenerTouchOneByOne& l);
    void dispatchBegan(Touch* touch, const std::vector<RefPtr<EventListenerTouchOneByOne>>& order);
    void dispatchOther(Phase phase, Touch* touch,
                       const std::vector<RefPtr<EventListenerTouchOneByOne>>& order);
    void other(Phase phase, std::span<const TouchPoint> touches);
    void detach(EventListenerTouchOneByOne* listener);

    std::vector<EventListenerTouchOneByOne*> listeners_;  // each holds one reference
    std::unordered_map<int, RefPtr<Touch>> touches_;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    TouchPoint scratch_;
};

}  // namespace eng
