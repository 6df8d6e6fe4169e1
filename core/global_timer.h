// The global frame tick: once per frame it drains the in-app event bus and then steps the
// social-login controller's request queue.
#pragma once

#include <functional>

#include "engine/base/ref.h"

class xjqz_global_timer : public eng::Ref {
  public:
    static xjqz_global_timer* getInstance();

    // Schedules localfunc_globalUpdate every interval (0: every frame) for ever, after the delay.
    void start(float interval, float delay);
    void localfunc_globalUpdate(float dt);

    // The social-login controller's step; the services register it (they sit above the core).
    static void setSocialStep(std::function<void(float)> step);

  private:
    xjqz_global_timer() = default;
    ~xjqz_global_timer() override;
};
