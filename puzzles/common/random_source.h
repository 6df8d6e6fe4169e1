// The random draws a model makes, handed in by its caller: a model never reaches a global source,
// so a test decides every draw. The screens pass the engine's seeded sources (EngineRandom in
// puzzles/common/view/engine_random.h).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace puzzles {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform int in [lo, hi]; lo when hi <= lo.
    virtual int intIn(int lo, int hi) = 0;
    // One draw of the C library's generator (0 to RAND_MAX), for the rules that are stated with it.
    virtual int cRandom() = 0;
};

// A source of its own: a Mersenne twister for intIn (the same draws as the engine's source with
// that seed) and the C library's generator, seeded with the same value at construction.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed = 5489u);
    int intIn(int lo, int hi) override;
    int cRandom() override;

  private:
    std::mt19937 engine_;
};

// Swaps each element from the second on with one drawn by cRandom() % (i + 1) at or before it.
void shuffleWithCRandom(std::vector<int>& order, RandomSource& random);

}  // namespace puzzles
