/*
 * Picks the path a hint should draw next by comparing each drawn path with its solution as a
 * collection of cells, whatever their order.
 */
#include "puzzles/line/colorlink/connect_touch.h"

#include <algorithm>
#include <vector>

namespace colorlink {

std::optional<int> firstUnsolvedColour(const PathMap& solution, const PathMap& drawn) {
    for (const auto& [colour, path] : solution) {
        auto it = drawn.find(colour);
        bool right = it != drawn.end() && it->second.size() == path.size();
        if (right) {
            std::vector<CellPos> rest = it->second;
            for (CellPos p : path) {
                auto at = std::find(rest.begin(), rest.end(), p);
                if (at == rest.end()) {
                    right = false;
                    break;
                }
                // Each match is used up, so a cell drawn twice cannot stand in for one that is
                // missing.
                rest.erase(at);
            }
        }
        if (!right) return colour;
    }
    return std::nullopt;
}

}  // namespace colorlink
