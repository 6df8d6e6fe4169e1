/*
 * Counts a level's record ids downwards: level 2 at 3 gives 6, 5, 4.
 */
#include "puzzles/common/level_records.h"

#include <climits>

namespace puzzles {

std::vector<int> levelRecordIds(int levelId, int perLevel) {
    // Dividing INT_MAX tests the product without overflowing.
    if (perLevel < 1 || levelId < 1 || levelId > INT_MAX / perLevel) return {};
    std::vector<int> ids;
    for (int k = 0; k < perLevel; ++k) ids.push_back(perLevel * levelId - k);
    return ids;
}

}  // namespace puzzles
