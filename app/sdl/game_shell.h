// The game on the SDL backend: a window drawing at 60 frames a second, or a headless run whose
// screenshots are drawn into a software surface with no display.
#pragma once

#include <chrono>

#include "app/runner/run_options.h"

// Exit code of the process. `processStart` times the start-up to the first frame.
int runGameWithSdl(const RunOptions& options, std::chrono::steady_clock::time_point processStart);
