// Per-frame updates and interval timers, keyed by target and name, in a deterministic order.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

using ScheduleCallback = std::function<void(float)>;
// A repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// The key a member function is scheduled under: its class and its pointer's bytes.
template <typename F>
std::string selectorKey(F selector) {
    std::string key(typeid(F).name());
    key.push_back('#');
    std::size_t at = key.size();
    key.resize(at + sizeof(F));
    std::memcpy(key.data() + at, &selector, sizeof(F));
    return key;
}

// Each frame: per-frame updates by priority (then order of scheduling), then timers in the order they
// were first scheduled. Work scheduled during a frame starts on the next one. Targets are opaque
// keys; their owner unschedules them before it goes away.
class Scheduler {
  public:
    // A timer fires first after `delay` (when > 0) and then every `interval` (0: every frame), in
    // all 1 + repeat times. Time overshooting an interval carries into the next one. Scheduling a
    // key the target already has updates its callback and timing and restarts its count.
    void schedule(ScheduleCallback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(ScheduleCallback callback, const void* target, const std::string& key, float interval,
                  bool paused) {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0, paused);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Member-function forms for any target: schedule(&Bus::tick, this, 0, kRepeatForever, 0, false).
    template <typename T>
    void schedule(void (T::*selector)(float), T* target, float interval, unsigned repeat, float delay,
                  bool paused) {
        schedule([target, selector](float dt) { (target->*selector)(dt); }, target, selectorKey(selector),
                 interval, repeat, delay, paused);
    }
    template <typename T>
    void unschedule(void (T::*selector)(float), T* target) {
        unschedule(target, selectorKey(selector));
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float), const T* target) const {
        return isScheduled(target, selectorKey(selector));
    }

    // One per-frame update per target; a second call changes nothing but the callback.
    void scheduleUpdate(ScheduleCallback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every dt given to update (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);
    // Drops everything (tests and director reset).
    void clear();
    std::size_t timerCount() const;

  private:
    struct Timer {
        const void* target;
        std::string key;
        std::shared_ptr<ScheduleCallback> callback;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed = 0;
        unsigned executed = 0;
        bool delayDone = false;
        bool dead = false;
        unsigned generation = 0;
    };
    struct UpdateEntry {
        const void* target;
        int priority;
        std::uint64_t order;
        std::shared_ptr<ScheduleCallback> callback;
        bool dead = false;
    };

    Timer* findTimer(const void* target, const std::string& key) const;
    bool runTimer(Timer& t, float dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    std::unordered_map<const void*, bool> paused_;
    std::uint64_t updateOrder_ = 0;
    float timeScale_ = 1;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
