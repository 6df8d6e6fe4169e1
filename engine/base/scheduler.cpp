/*
 * Runs callbacks once per frame or at intervals, with one paused flag per target shared by both
 * kinds. update() walks the per-frame entries first and the timers second, handing each live timer
 * to runTimer(). Callbacks may add or remove work during that walk, so unscheduling only marks an
 * entry dead, and compact() erases the dead ones and restores priority order once the walk is
 * over.
 */
#include "engine/base/scheduler.h"

#include <algorithm>

#include "engine/base/math.h"

namespace eng {

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(ScheduleCallback callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!callback) return;
    // An existing flag wins over the argument: a target already paused stays paused when more work
    // is scheduled for it.
    paused_.try_emplace(target, paused);
    Timer* t = findTimer(target, key);
    if (!t) {
        timers_.push_back(std::make_unique<Timer>(Timer{target, key, nullptr, 0, 0, 0}));
        t = timers_.back().get();
    }
    // Replaced, not assigned into: a timer that reschedules itself is still running the old
    // function, which fire() keeps alive through its own pointer.
    t->callback = std::make_shared<ScheduleCallback>(std::move(callback));
    t->interval = std::max(0.f, interval);
    t->repeat = repeat;
    t->delay = std::max(0.f, delay);
    t->elapsed = 0;
    t->executed = 0;
    t->delayDone = t->delay <= 0;
    // Tells a runTimer() in progress that its timer was restarted, so it stops using the old
    // timing.
    ++t->generation;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        needsCompact_ = true;
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(ScheduleCallback callback, const void* target, int priority, bool paused) {
    if (!callback) return;
    paused_.try_emplace(target, paused);
    for (UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) {
            u.callback = std::make_shared<ScheduleCallback>(std::move(callback));
            return;
        }
    }
    UpdateEntry e{target, priority, ++updateOrder_, std::make_shared<ScheduleCallback>(std::move(callback))};
    // An equal priority lands after those already there, so ties run in the order they were
    // scheduled.
    auto at =
        std::upper_bound(updates_.begin(), updates_.end(), e,
                         [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    if (updating_) {
        // Inserting would shift the entries being walked; append and sort after the frame.
        updates_.push_back(std::move(e));
        needsCompact_ = true;
    } else {
        updates_.insert(at, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) {
            u.dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const UpdateEntry& u) { return !u.dead && u.target == target; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_) {
        if (t->target == target && !t->dead) {
            t->dead = true;
            needsCompact_ = true;
        }
    }
    unscheduleUpdate(target);
    // With the flag forgotten, the target's next schedule() decides afresh whether it is paused.
    paused_.erase(target);
}

void Scheduler::pauseTarget(const void* target) {
    paused_[target] = true;
}
void Scheduler::resumeTarget(const void* target) {
    paused_[target] = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

// Returns false once the timer has fired its last time. A callback may unschedule its own timer or
// schedule it again (which restarts it); either ends this frame's firing of it.
bool Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    const unsigned generation = t.generation;
    auto fire = [&](float value) {
        std::shared_ptr<ScheduleCallback> cb = t.callback;
        // Counted before the call, so a restart inside the callback resets executed to 0 and that
        // reset stands.
        ++t.executed;
        (*cb)(value);
        return !t.dead && t.generation == generation;
    };
    // The first firing is not a repeat: with repeat 2, executed reaches 3 before this is true.
    auto exhausted = [&] { return t.repeat != kRepeatForever && t.executed > t.repeat; };
    bool firedDelay = false;
    if (!t.delayDone) {
        if (t.elapsed + kTimeEpsilon < t.delay) return true;
        // With delay 1, interval 0.5 and 1.6 elapsed, 0.6 remains after the delay; one interval
        // fires and 0.1 carries over.
        t.elapsed -= t.delay;
        t.delayDone = true;
        // A restarted timer returns true here and survives; only a dead one reports false.
        if (!fire(t.delay)) return !t.dead;
        if (exhausted()) return false;
        firedDelay = true;
    }
    if (t.interval <= 0) {
        // The delayed firing already served this frame, so a zero-interval timer waits for the
        // next; elapsed keeps the remainder for that call's value.
        if (firedDelay) return true;
        float value = static_cast<float>(t.elapsed);
        t.elapsed = 0;
        if (!fire(value)) return !t.dead;
        return !exhausted();
    }
    // The guard keeps a tiny interval from turning one long frame into an endless loop.
    for (int guard = 0; t.elapsed + kTimeEpsilon >= t.interval && guard < 1000; ++guard) {
        t.elapsed -= t.interval;
        if (!fire(t.interval)) return !t.dead;
        if (exhausted()) return false;
    }
    return true;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Fixed before the walk, so entries appended by callbacks wait for the next frame.
    std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
        // The copy keeps the function alive if the callback replaces its own entry, or if an
        // append moves updates_.
        std::shared_ptr<ScheduleCallback> cb = updates_[i].callback;
        (*cb)(dt);
    }
    n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Timers sit behind unique_ptr, so this pointer survives growth of timers_ during the
        // callback.
        Timer* t = timers_[i].get();
        if (t->dead || isTargetPaused(t->target)) continue;
        if (!runTimer(*t, dt)) {
            t->dead = true;
            needsCompact_ = true;
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
    // Entries appended during the walk are out of place until now; order breaks priority ties by
    // time of scheduling.
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void Scheduler::clear() {
    timers_.clear();
    updates_.clear();
    paused_.clear();
    needsCompact_ = false;
}

}  // namespace eng
