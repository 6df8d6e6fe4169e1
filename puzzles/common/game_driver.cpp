/*
 * Joins a move's numbers with single spaces inside brackets; an empty move gives "[]".
 */
#include "puzzles/common/game_driver.h"

namespace puzzles {

std::string describe(const Move& move) {
    std::string out = "[";
    for (std::size_t i = 0; i < move.values.size(); ++i)
        out += (i ? " " : "") + std::to_string(move.values[i]);
    return out + "]";
}

}  // namespace puzzles
