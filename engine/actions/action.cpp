/*
 * Turns steps in seconds into calls of update() with a progress value, for timed and instant
 * actions.
 */
#include "engine/actions/action.h"

#include <algorithm>

#include "engine/base/math.h"

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Testing isDone() first keeps a zero duration from reaching the division.
    float t = isDone() ? 1.f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

void ActionInstant::step(float /*dt*/) {
    done_ = true;
    update(1);
}

}  // namespace eng
