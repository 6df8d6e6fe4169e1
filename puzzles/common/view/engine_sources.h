// What the screens hand their engine-free models: the engine's seeded random sources and its log.
#pragma once

#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "puzzles/common/model_log.h"
#include "puzzles/common/random_source.h"

namespace puzzles {

// The engine's Mersenne twister and the C library's generator, as a model's random source.
class EngineRandom : public RandomSource {
  public:
    int intIn(int lo, int hi) override { return eng::random().intIn(lo, hi); }
    int cRandom() override { return eng::cRandom(); }
};

// Sends the models' log lines to the engine's log; registerPuzzleScreens calls it at start-up.
inline void routeModelLogToEngine() {
    setLogHook([](LogLevel level, std::string_view line) {
        eng::logWrite(static_cast<eng::LogLevel>(static_cast<int>(level)), line);
    });
}

}  // namespace puzzles
