/*
 * Runs recurring global work from the engine's scheduler. start() registers a callback under the
 * timer's own pointer and kUpdateKey, and each tick first updates the event helper, then runs the
 * social step if one is set.
 */
#include "core/global_timer.h"

#include "core/event_helper.h"
#include "engine/base/director.h"
#include "engine/base/scheduler.h"

namespace {

constexpr const char* kUpdateKey = "localfunc_globalUpdate";

// A local static is built on first use, so a step can be registered even during static
// initialisation.
std::function<void(float)>& socialStep() {
    static std::function<void(float)> step;
    return step;
}

}  // namespace

xjqz_global_timer* xjqz_global_timer::getInstance() {
    // Kept for the life of the process, past the director's own end.
    static xjqz_global_timer* instance = new xjqz_global_timer();
    return instance;
}

xjqz_global_timer::~xjqz_global_timer() {
    // Must name the same target and key as start(), because the scheduled callback captures a raw
    // this.
    eng::Director::instance().getScheduler().unschedule(this, kUpdateKey);
}

void xjqz_global_timer::start(float interval, float delay) {
    eng::Director::instance().getScheduler().schedule([this](float dt) { localfunc_globalUpdate(dt); }, this,
                                                      kUpdateKey, interval, eng::kRepeatForever, delay,
                                                      false);
}

void xjqz_global_timer::localfunc_globalUpdate(float dt) {
    xjqz_z_x_event_helper::getInstance()->update();
    if (socialStep()) socialStep()(dt);
}

void xjqz_global_timer::setSocialStep(std::function<void(float)> step) {
    socialStep() = std::move(step);
}
