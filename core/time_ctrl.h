// Local date and time of the engine's clock, and the pseudo-seconds counter used for away times
// and ad spacing.
#pragma once

#include "engine/platform/clock.h"

class xjqz_time_ctrl {
  public:
    static xjqz_time_ctrl* getInstance();

    int localfunc_tmcGetYear();
    int localfunc_tmcGetMonth();  // 1..12
    int localfunc_tmcGetDay();
    int localfunc_tmcGetHour();
    int localfunc_tmcGetMin();
    // Pseudo-seconds of the local time now; safe from any thread (it reads only the clock).
    int localfunc_tmcGetTotolSec();

    // Every month counts 30 days and the year is ignored, so only short differences mean
    // anything; stored values depend on this exact formula.
    static int pseudoSeconds(const eng::LocalTime& local);

  private:
    xjqz_time_ctrl();
};
