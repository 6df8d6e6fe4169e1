/*
 * Drives child actions from a parent's clock. A composite passes its target on when it starts,
 * then turns its own progress or frame time into that of its children: Sequence, Spawn and Repeat
 * scale t by duration_, IdleMotion passes t through, and RepeatForever and Speed work on dt in
 * step. A callback in a child can stop the composite halfway through a loop, so target_ is tested
 * again before more children run. startWithTarget has to come before update or step, as it resets
 * the progress counters and sets the target. Clones and reversals are built from cloned or
 * reversed children.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"

namespace eng {

// ---- Sequence ----

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(std::move(actions));
}

// starts_[i] is the sum of the durations before child i, so durations 1, 0 and 2 give starts 0, 1
// and 1 and a total of 3. Both vectors grow together, which keeps their indices aligned when a
// null is skipped.
Sequence::Sequence(std::vector<FiniteTimeAction*> actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    // Rounded to float only here; the starts keep double precision, so rounding doesn't build up
    // along a long sequence.
    setDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(std::move(copies));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no child has started. The first child starts in the first update, and later
    // ones only when their turn comes.
    current_ = -1;
    lastFinished_ = false;
}

// Finishes every child whose end has passed, then updates the one the time falls in. With
// durations 1, 0 and 2 and t = 0.5, time is 1.5: the first two run to their end, and the third
// gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    if (actions_.empty() || !target_) return;
    const double time = static_cast<double>(t) * duration_;
    const int last = static_cast<int>(actions_.size()) - 1;
    Node* target = target_;
    if (current_ < 0) {
        current_ = 0;
        actions_[0]->startWithTarget(target);
    }
    for (;;) {
        FiniteTimeAction& a = *actions_[static_cast<std::size_t>(current_)];
        const double start = starts_[static_cast<std::size_t>(current_)];
        const double d = a.getDuration();
        // The last child never leaves through this branch, so current_ stays a valid index and
        // stop() ends that child. The epsilon lets a child finish when rounding puts time a hair
        // before its end.
        if (current_ < last && time + kTimeEpsilon >= start + d) {
            a.update(1);
            a.stop();
            // The action (a callback in it) may have stopped this sequence.
            if (!target_) return;
            ++current_;
            actions_[static_cast<std::size_t>(current_)]->startWithTarget(target);
            continue;
        }
        if (d <= 0) {
            // An instant last child stays current, so without lastFinished_ it would run again on
            // each further update. This branch also keeps a zero duration away from the division
            // below.
            if (current_ == last && !lastFinished_ && time + kTimeEpsilon >= start) {
                lastFinished_ = true;
                a.update(1);
            }
        } else {
            // At the end the child gets exactly 1, not a quotient that rounding could leave
            // slightly off.
            a.update(time + kTimeEpsilon >= start + d && t >= 1 ? 1.f
                                                                : static_cast<float>((time - start) / d));
        }
        return;
    }
}

// Only the current child can still be running: earlier ones were stopped in update and later ones
// haven't started. Before the first update current_ is -1 and there is no child to stop.
void Sequence::stop() {
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size())) {
        FiniteTimeAction& a = *actions_[static_cast<std::size_t>(current_)];
        if (a.getTarget()) a.stop();
    }
    ActionInterval::stop();
}

// ---- Spawn ----

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    return makeAutoreleased<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions) {
    // Stays 0 for an empty list.
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    setDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(std::move(copies));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per child, read only for those of no length, so that they run once per start.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

// Children share one clock but have their own progress. With durations 2 and 1 and t = 0.75, time
// is 1.5: the first gets 0.75 and the second 1.5, cut to 1.
void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    // target_ is tested before each child, so the remaining ones are left alone once a callback
    // has stopped the spawn.
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        FiniteTimeAction& a = *actions_[i];
        const double d = a.getDuration();
        if (d <= 0) {
            // Progress pushed below 0 by an easing curve holds an instant child back until time
            // returns to 0.
            if (!finished_[i] && time + kTimeEpsilon >= 0) {
                finished_[i] = true;
                a.update(1);
            }
            continue;
        }
        double local = time / d;
        // A shorter action holds its end while the longer ones go on; the longest follows t as it is,
        // easing overshoot included.
        if (d < duration_ && local > 1) local = 1;
        a.update(static_cast<float>(local));
    }
}

void Spawn::stop() {
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

// ---- Repeat ----

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(times) {
    // The action is dereferenced here, so it must not be null; create() checks that.
    setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Ends the rounds that are due, then updates the running one. With an inner duration of 0.5, 3
// times and t = 0.8, the time is 1.2 and 2 rounds are due; the third gets (1.2 - 1) / 0.5 = 0.4.
// The clamp keeps easing overshoot from adding rounds or turning a negative number into unsigned.
void Repeat::update(float t) {
    if (times_ == 0 || !target_) return;
    Node* target = target_;
    const double d = inner_->getDuration();
    // Rounds that the time has passed: an instant inner action runs all of them at once.
    const unsigned due =
        d <= 0 ? (t >= 0 ? times_ : 0)
               : static_cast<unsigned>(std::clamp(std::floor((t * duration_ + kTimeEpsilon) / d), 0.0,
                                                  static_cast<double>(times_)));
    while (completed_ < due) {
        inner_->update(1);
        inner_->stop();
        if (!target_) return;
        ++completed_;
        // Not restarted after the last round, so completed_ == times_ means that the inner action
        // is already stopped; stop() relies on this.
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_ && d > 0)
        inner_->update(static_cast<float>((t * duration_ - completed_ * d) / d));
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    Node* target = target_;
    inner_->step(dt);
    // An inner action of no length runs once a frame; the guard bounds a frame far longer than it.
    for (int guard = 0; target_ && inner_->isDone() && guard < 1000; ++guard) {
        // Read before the restart, while the elapsed time is still that of the finished round. At
        // 1.1 elapsed of 1, the next round is given the 0.1 left over.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target);
        if (inner_->getDuration() <= 0) break;
        inner_->step(static_cast<float>(std::max(0.0, over)));
        // With nothing left over, no further round can end in this frame.
        if (over <= kTimeEpsilon) break;
    }
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// ---- IdleMotion ----

IdleMotion::IdleMotion(ActionInterval* action) : inner_(action) {
    // Equal durations let update pass t on unchanged.
    setDuration(action->getDuration());
}

IdleMotion* IdleMotion::clone() const {
    return create(inner_->clone());
}

IdleMotion* IdleMotion::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void IdleMotion::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void IdleMotion::update(float t) {
    if (target_) inner_->update(t);
}

void IdleMotion::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// ---- Speed ----

Speed* Speed::clone() const {
    return create(inner_->clone(), speed_);
}

Speed* Speed::reverse() const {
    ActionInterval* r = inner_->reverse();
    // The factor stays as it is: only the inner action is reversed.
    return r ? create(r, speed_) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The factor is read on each step, so setSpeed takes effect from the next one. At speed 2 a frame
// of 0.1 counts as 0.2; at speed 0 the inner action gets no time.
void Speed::step(float dt) {
    if (target_) inner_->step(dt * speed_);
}

void Speed::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

}  // namespace eng

namespace eng {

// One endless child is enough, including an IdleMotion that does end. An empty sequence is not
// endless.
bool Sequence::endless() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->endless(); });
}

// Same rule as for Sequence: one endless child marks the whole group.
bool Spawn::endless() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->endless(); });
}

}  // namespace eng
