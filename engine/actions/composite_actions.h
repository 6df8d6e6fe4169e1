// Actions made of actions: one after another, side by side, repeated, and at another speed.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"

namespace eng {

// Runs its actions one after another. Time left over when one ends goes to the next, so the whole
// takes exactly the sum of the durations; instant actions happen when their turn is reached.
class Sequence : public ActionInterval {
  public:
    // Null entries are skipped (a trailing nullptr, as some callers write, is harmless).
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create({a, b}); }
    explicit Sequence(std::vector<FiniteTimeAction*> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool endless() const override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; nullptr when one of them has no reverse.
    Sequence* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    int current_ = -1;
    bool lastFinished_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) { return create({a, b}); }
    explicit Spawn(std::vector<FiniteTimeAction*> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool endless() const override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times back to back.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times) {
        return action ? makeAutoreleased<Repeat>(action, times) : nullptr;
    }
    Repeat(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool endless() const override { return inner_->endless(); }
    Repeat* clone() const override;
    Repeat* reverse() const override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Restarts its action whenever it ends, carrying the overshoot into the next round; never done.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action) {
        return action ? makeAutoreleased<RepeatForever>(action) : nullptr;
    }
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    bool endless() const override { return true; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

// Runs an action as a screen's idle motion: it ends when its action ends, but counts as endless, so
// a pulse that a timer starts again and again reads as the screen at rest, not as work under way.
class IdleMotion : public ActionInterval {
  public:
    static IdleMotion* create(ActionInterval* action) {
        return action ? makeAutoreleased<IdleMotion>(action) : nullptr;
    }
    explicit IdleMotion(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool endless() const override { return true; }
    IdleMotion* clone() const override;
    IdleMotion* reverse() const override;

  private:
    RefPtr<ActionInterval> inner_;
};

// Runs an action faster or slower; the speed can change while it runs.
class Speed : public Action {
  public:
    static Speed* create(ActionInterval* action, float speed) {
        return action ? makeAutoreleased<Speed>(action, speed) : nullptr;
    }
    Speed(ActionInterval* action, float speed) : inner_(action), speed_(speed) {}

    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return inner_->isDone(); }
    bool endless() const override { return inner_->endless(); }
    void stop() override;
    Speed* clone() const override;
    Speed* reverse() const override;

  private:
    RefPtr<ActionInterval> inner_;
    float speed_;
};

}  // namespace eng
