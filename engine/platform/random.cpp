/*
 * Draws from a seedable engine, and separately wraps the C library's generator, whose state is its
 * own.
 */
#include "engine/platform/random.h"

#include <cstdlib>

namespace eng {

int Random::intIn(int lo, int hi) {
    // Returns without a draw, so the sequence does not advance.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

double Random::realIn(double lo, double hi) {
    // Written negated so that a NaN bound also gives lo.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<double>(lo, hi)(engine_);
}

Random& random() {
    static Random r;
    return r;
}

void seedCRandom(unsigned int seed) {
    std::srand(seed);
}

int cRandom() {
    return std::rand();
}

}  // namespace eng
