// Work that a thread of the app does for the main thread, counted while it runs, so that a
// scripted run can let each piece finish before its next frame and replay identically whatever
// the machine's speed. The app works the same without anybody waiting.
#pragma once

#include <chrono>

namespace eng {

class BackgroundWork {
  public:
    // Counts one piece of work; call it before the thread starts, on the thread that starts it.
    static void begin();
    // Ends one piece, on the worker, after it handed its result to the main thread.
    static void end();
    static int running();
    // Blocks until no piece runs, or the time passes; true when none runs.
    static bool waitIdle(std::chrono::milliseconds maxWait);
};

}  // namespace eng
