// The statistics page's figures as pure functions: a row's percentage and count text, and the
// totals over all games.
#pragma once

#include <string>
#include <vector>

namespace stats_rules {

struct Progress {
    int solved = 0;
    int total = 0;
    bool operator==(const Progress&) const = default;
};

// solved x 100 / total with its fraction, clamped to 0..100; 0 when there are no levels.
float percent(Progress p);
// "solved/total".
std::string countText(Progress p);
// The sums over the games (in 64 bits, saturated to int).
Progress totals(const std::vector<Progress>& games);

}  // namespace stats_rules
