/*
 * Draws ranges from a private twister, but cRandom() from the generator shared by the whole
 * process.
 */
#include "puzzles/common/random_source.h"

#include <cstdlib>
#include <utility>

namespace puzzles {

SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {
    // This restarts the cRandom() sequence for every SeededRandom already in use.
    std::srand(seed);
}

int SeededRandom::intIn(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

int SeededRandom::cRandom() {
    return std::rand();
}

void shuffleWithCRandom(std::vector<int>& order, RandomSource& random) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        std::swap(order[i], order[static_cast<std::size_t>(random.cRandom()) % (i + 1)]);
    }
}

}  // namespace puzzles
