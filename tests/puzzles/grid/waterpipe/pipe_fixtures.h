// Water-pipe test fixtures: boards written as cell strings, top row first.
#pragma once

#include <string>
#include <vector>

#include "puzzles/grid/waterpipe/pipe_level.h"

namespace waterpipe::test {

// Each cell "k_s_c" as in the level table ("" empty); the state s is used both as the solution and
// as the start rotation unless `starts` gives the start rotations in piece order.
inline PipeLevel levelFromRows(const std::vector<std::vector<std::string>>& top,
                               std::vector<int> starts = {}) {
    PipeLevel level;
    level.rows = static_cast<int>(top.size());
    level.cols = top.empty() ? 0 : static_cast<int>(top[0].size());
    std::vector<int> solutions;
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        std::vector<PipeCell>& row = level.cells.emplace_back();
        for (const std::string& s : *it) {
            PipeCell cell;
            if (!s.empty()) {
                std::size_t a = s.find('_');
                cell.kind = std::stoi(s.substr(0, a));
                if (a != std::string::npos) {
                    std::size_t b = s.find('_', a + 1);
                    cell.solution = std::stoi(s.substr(a + 1, b == std::string::npos ? b : b - a - 1));
                    if (b != std::string::npos) cell.colour = std::stoi(s.substr(b + 1));
                }
                solutions.push_back(cell.solution);
            }
            row.push_back(cell);
        }
    }
    level.startRotations = starts.empty() ? solutions : starts;
    return level;
}

}  // namespace waterpipe::test
