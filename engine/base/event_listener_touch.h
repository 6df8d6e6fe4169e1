// A one-by-one touch listener: each touch is offered to listeners in turn until one claims it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/ref.h"

namespace eng {

class Node;
class Touch;

// What a touch callback is told besides the touch: the node it is registered for, and a way to keep
// the touch from later listeners.
class Event {
  public:
    explicit Event(Node* target) : target_(target) {}
    Node* getCurrentTarget() const { return target_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Node* target_;
    bool stopped_ = false;
};

class EventListenerTouchOneByOne : public Ref {
  public:
    static EventListenerTouchOneByOne* create();

    // Returning true claims the touch: this listener then gets its moves, end or cancel.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener keeps the touches it claims from the listeners behind it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    bool hasClaimed(int touchId) const;

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t order_ = 0;
    std::vector<int> claimed_;
};

}  // namespace eng
