/*
 * Searches from the start cell with all node costs in one flat array and the waiting nodes as
 * indices into it. The front node is taken and closed and its neighbours are costed, until the
 * node taken is the end. Parent links then give the route backwards, and it is reversed before it
 * is returned.
 */
#include "puzzles/line/colorlink/hex_path_search.h"

#include <algorithm>
#include <cstdlib>

#include "puzzles/common/model_log.h"

namespace colorlink {

namespace {

struct LNode {
    int value = kGridFree;
    int F = 0;
    int G = 0;
    int H = 0;
    bool inOpen = false;
    bool inClose = false;
    int parent = -1;
};

}  // namespace

std::vector<CellPos> APath::findPath(const std::vector<int>& grid, int n, CellPos start, CellPos end) {
    auto inside = [n](CellPos p) { return p.x >= 0 && p.y >= 0 && p.x < n && p.y < n; };
    if (n < 1 || grid.size() != static_cast<size_t>(n * n) || !inside(start) || !inside(end)) {
        puzzles::logWarn("hexagon link: no gap route outside the grid");
        return {};
    }
    if (start == end) return {start};
    auto index = [n](int x, int y) { return x * n + y; };
    std::vector<LNode> nodes(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) nodes[i].value = grid[i];
    // The ends are never walls.
    nodes[static_cast<size_t>(index(start.x, start.y))].value = kGridStart;
    nodes[static_cast<size_t>(index(end.x, end.y))].value = kGridEnd;

    std::vector<int> open;
    auto push = [&](int i) {
        auto at = std::find_if(open.begin(), open.end(), [&](int o) {
            return nodes[static_cast<size_t>(o)].F >= nodes[static_cast<size_t>(i)].F;
        });
        open.insert(at, i);
        nodes[static_cast<size_t>(i)].inOpen = true;
    };
    auto estimate = [&](int x, int y) { return 10 * (std::abs(end.x - x) + std::abs(end.y - y)); };

    const int first = index(start.x, start.y);
    // The node array is not resized after this, so references into it stay valid while the open
    // list changes.
    LNode& s = nodes[static_cast<size_t>(first)];
    s.H = estimate(start.x, start.y);
    s.F = s.H;
    push(first);

    int current = first;
    while (nodes[static_cast<size_t>(current)].value != kGridEnd) {
        // With nothing left to take, every cell that can be reached is closed and none was the
        // end.
        if (open.empty()) return {};
        current = open.front();
        open.erase(open.begin());
        LNode& c = nodes[static_cast<size_t>(current)];
        c.inOpen = false;
        c.inClose = true;
        const int x = current / n;
        const int y = current % n;
        // From (1,2) the two slanted neighbours are (2,3) and (0,3); from (2,2) they are (3,1) and
        // (1,1).
        const int shift = x % 2 == 1 ? 1 : -1;
        const CellPos around[6] = {{x - 1, y}, {x, y + 1},         {x, y - 1},
                                   {x + 1, y}, {x + 1, y + shift}, {x - 1, y + shift}};
        for (CellPos p : around) {
            if (!inside(p)) continue;
            const int i = index(p.x, p.y);
            LNode& node = nodes[static_cast<size_t>(i)];
            if (node.inClose || node.value == kGridWall) continue;
            const int g = c.G + 10;
            if (node.inOpen) {
                if (g >= node.G) continue;
                node.G = g;
                node.F = node.G + node.H;
                node.parent = current;
                // The list is sorted by F, so a node whose F dropped must be taken out and pushed
                // again; left in place it would break the order.
                open.erase(std::find(open.begin(), open.end(), i));
                push(i);
                continue;
            }
            node.G = g;
            node.H = estimate(p.x, p.y);
            node.F = node.G + node.H;
            node.parent = current;
            push(i);
        }
    }
    std::vector<CellPos> route;
    // The start is closed first and so never gets a parent; its -1 ends the walk.
    for (int i = current; i != -1; i = nodes[static_cast<size_t>(i)].parent)
        route.push_back(CellPos{i / n, i % n});
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace colorlink
