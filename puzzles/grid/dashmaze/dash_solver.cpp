/*
 * Searches breadth first for a shortest list of swipes that solves a board. Each new position is
 * stored with its parent and the swipe that led to it, and a text key drops positions already met.
 * The result is empty when no solution is found or the state limit is reached.
 */
#include "puzzles/grid/dashmaze/dash_solver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

namespace dashmaze {

namespace {

// What decides the future of a position: the trail drawn does not.
std::string positionKey(const DashBoard& b) {
    std::string key;
    key.reserve(static_cast<std::size_t>(b.size() * 2) + b.balls().size() + 1);
    for (int i = 0; i < b.size(); ++i) {
        // The mask turns void, -1, into 127, which none of the level's cell codes uses.
        key += static_cast<char>(b.code(i) & 0x7f);
        key += static_cast<char>(b.blockedDirection(i));
    }
    key += static_cast<char>(b.keyCount() & 0x7f);
    for (int c : b.balls()) key += static_cast<char>(c);
    return key;
}

struct Node {
    DashBoard board;
    int parent;
    int move;
};

}  // namespace

std::optional<std::vector<int>> solveDash(const DashBoard& start, int maxStates) {
    if (start.solved()) return std::vector<int>{};
    // Parent -1 marks the root, where the walk back along the path ends.
    std::vector<Node> nodes{{start, -1, 0}};
    std::unordered_map<std::string, int> seen{{positionKey(start), 0}};
    std::deque<int> queue{0};
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (int d = kUp; d <= kRight; ++d) {
            DashBoard next = nodes[static_cast<std::size_t>(at)].board;
            next.move(d);
            // The size before the push is the index the new node will get. A bump repeats its
            // parent's key and is dropped here.
            if (!seen.emplace(positionKey(next), static_cast<int>(nodes.size())).second) continue;
            nodes.push_back({std::move(next), at, d});
            const int id = static_cast<int>(nodes.size()) - 1;
            if (nodes.back().board.solved()) {
                std::vector<int> moves;
                for (int n = id; nodes[static_cast<std::size_t>(n)].parent >= 0;
                     n = nodes[static_cast<std::size_t>(n)].parent) {
                    moves.push_back(nodes[static_cast<std::size_t>(n)].move);
                }
                std::reverse(moves.begin(), moves.end());
                return moves;
            }
            // Checked after the solved test, so a solution found in the last permitted state still
            // counts.
            if (static_cast<int>(nodes.size()) >= maxStates) return std::nullopt;
            queue.push_back(id);
        }
    }
    return std::nullopt;
}

}  // namespace dashmaze
