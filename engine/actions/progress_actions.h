// Actions that move a progress timer's percentage over time.
#pragma once

#include "engine/actions/action.h"

namespace eng {

// From `from` to `to` percent; on a node that is not a ProgressTimer it does nothing.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float d, float from, float to) {
        return makeAutoreleased<ProgressFromTo>(d, from, to);
    }
    ProgressFromTo(float d, float from, float to) : from_(from), to_(to) { setDuration(d); }
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }

  protected:
    float from_, to_;
};

// From the timer's percentage when it starts to `to`.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float d, float to) { return makeAutoreleased<ProgressTo>(d, to); }
    ProgressTo(float d, float to) : ProgressFromTo(d, 0, to), end_(to) {}
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override { return create(duration_, end_); }

  private:
    float end_;
};

}  // namespace eng
