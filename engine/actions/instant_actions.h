// Actions that happen at once: callbacks, visibility, placement, removal.
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/math.h"

namespace eng {

// Runs a function when its turn comes. An empty function is allowed and makes the action do
// nothing.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;
    // The clone gets a copy of the function, so pointers captured in it still refer to the same
    // objects.
    CallFunc* clone() const override { return create(fn_); }
    // A callback has no opposite, so the reversed action calls the same function.
    CallFunc* reverse() const override { return clone(); }

  private:
    std::function<void()> fn_;
};

// Calls back with the node that runs it.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn) {
        return makeAutoreleased<CallFuncN>(std::move(fn));
    }
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float t) override;
    CallFuncN* clone() const override { return create(fn_); }
    CallFuncN* reverse() const override { return clone(); }

  private:
    std::function<void(Node*)> fn_;
};

// Makes the target visible, whatever its state was before.
class Show : public ActionInstant {
  public:
    static Show* create() { return makeAutoreleased<Show>(); }
    void update(float t) override;
    Show* clone() const override { return create(); }
    // Returns the common base type, because the opposite action is a Hide and not a Show.
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create() { return makeAutoreleased<Hide>(); }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
};

// Works from the visibility found when it runs, so the result depends on what happened before.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create() { return makeAutoreleased<ToggleVisibility>(); }
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    // Its own opposite: flipping twice restores the first state.
    ToggleVisibility* reverse() const override { return create(); }
};

// Moves the target to a fixed position in one go. The earlier position isn't recorded, so the
// class defines no reverse of its own.
class Place : public ActionInstant {
  public:
    static Place* create(Vec2 position) { return makeAutoreleased<Place>(position); }
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;
    Place* clone() const override { return create(position_); }

  private:
    Vec2 position_;
};

// Sets the flip state outright and doesn't toggle it, so running it twice has the same effect as
// once.
class FlipX : public ActionInstant {
  public:
    static FlipX* create(bool flipped) { return makeAutoreleased<FlipX>(flipped); }
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    void update(float t) override;
    FlipX* clone() const override { return create(flipped_); }
    // Sets the opposite flag, not the earlier state: the reverse of create(true) unflips a node
    // even if it was flipped before the action ran.
    FlipX* reverse() const override { return create(!flipped_); }

  private:
    bool flipped_;
};

// The vertical counterpart of FlipX, with the same rules for setting and reversing.
class FlipY : public ActionInstant {
  public:
    static FlipY* create(bool flipped) { return makeAutoreleased<FlipY>(flipped); }
    explicit FlipY(bool flipped) : flipped_(flipped) {}
    void update(float t) override;
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }

  private:
    bool flipped_;
};

// Removes the node from its parent (by default with cleanup, which also stops this action).
class RemoveSelf : public ActionInstant {
  public:
    // In a Sequence, removal with cleanup belongs at the end: once it has stopped the sequence,
    // the actions after it don't start.
    static RemoveSelf* create(bool cleanup = true) { return makeAutoreleased<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

  private:
    // Handed to removeFromParentAndCleanup, and kept by clones.
    bool cleanup_;
};

}  // namespace eng
