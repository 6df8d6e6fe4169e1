// Base classes of actions: a change applied to a node over time, stepped by the action manager.
#pragma once

#include <climits>
#include <utility>

#include "engine/base/ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = INT_MIN;

    // Binds the action to its node and resets its progress; an action can be started again.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Unbinds it; composites stop their running part. The manager calls this when the action ends or
    // is removed.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // True when the action never ends by itself (a forever repeat, or a composite holding one): a
    // screen's idle motion rather than work under way.
    virtual bool endless() const { return false; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at progress t (0 start, 1 end; easings may go beyond).
    virtual void update(float /*t*/) {}
    // A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased), or nullptr for actions with an absolute end
    // (MoveTo, FadeTo...), which have none.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = kNoTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d < 0 ? 0 : d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    float duration_ = 0;
};

// An action over a duration: after exactly `duration` seconds of steps it is at its end state.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    double elapsed_ = 0;
};

// Happens at once: the first step applies it.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  private:
    bool done_ = false;
};

// Makes an object whose first reference belongs to the pool, as every create() returns it.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* p = new T(std::forward<Args>(args)...);
    p->autorelease();
    return p;
}

}  // namespace eng
