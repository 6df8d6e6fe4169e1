/*
 * Each function works on its arguments alone and turns solved and total counts into a percentage,
 * a text or a sum.
 */
#include "menus/stats_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace stats_rules {

float percent(Progress p) {
    if (p.total <= 0) return 0;
    // The double arithmetic keeps the fraction: 1 of 3 gives about 33.33, and 5 of 4 is clamped
    // from 125 to 100.
    const double value = static_cast<double>(p.solved) * 100.0 / static_cast<double>(p.total);
    return static_cast<float>(std::clamp(value, 0.0, 100.0));
}

std::string countText(Progress p) {
    return std::to_string(p.solved) + "/" + std::to_string(p.total);
}

Progress totals(const std::vector<Progress>& games) {
    std::int64_t solved = 0, total = 0;
    for (const Progress& g : games) {
        solved += g.solved;
        total += g.total;
    }
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return {static_cast<int>(std::min(solved, kMax)), static_cast<int>(std::min(total, kMax))};
}

}  // namespace stats_rules
