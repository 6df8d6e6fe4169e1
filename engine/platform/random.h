// The engine's one seedable random source (a Mersenne twister with uniform draws).
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform int in [lo, hi]; lo when hi < lo.
    int intIn(int lo, int hi);
    // Uniform real in [lo, hi).
    double realIn(double lo, double hi);
    std::mt19937& engine() { return engine_; }

  private:
    std::mt19937 engine_;
};

// The shared source used by the engine and the game; main-thread only. Seeded from the time at
// start-up by the app, and by tests with a fixed value.
Random& random();

// The C library's generator (srand and rand), for the draws that are specified with it; main
// thread only. Deterministic once seeded.
void seedCRandom(unsigned int seed);
// 0 to RAND_MAX.
int cRandom();

}  // namespace eng
