// Reference search for the solver tests: the literal breadth-first search over whole block lists,
// deduplicated by the 64-byte occupancy mask (top row first) and its 31-multiplier hash, with a
// store of 200 depth lists and a walk back through parent indexes. Slow but plain.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <queue>
#include <unordered_set>
#include <vector>

#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_types.h"

namespace sliding::test {

// A whole board plus how it was reached. `index` is its place in the list of its own depth and
// `parent` a place in the list one depth lower; the start keeps -1 for parent, moved and
// direction.
struct OracleState {
    std::vector<localstc_block_data> blocks;
    int depth = 0;
    int index = -1;
    int parent = -1;
    int moved = -1;
    int direction = -1;
};

using OracleMask = std::array<std::uint8_t, 64>;

// Bytes are sign-extended before they are added, so id 200 counts as -56, and the sum wraps at 64
// bits. A collision costs only time, because the set still compares whole masks.
struct OracleMaskHash {
    std::size_t operator()(const OracleMask& m) const {
        std::uint64_t h = 0;
        for (std::uint8_t b : m)
            h = h * 31 + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(b)));
        return static_cast<std::size_t>(h);
    }
};

// Rows are always 8 slots apart, whatever `n` is: with n = 4, cell (3, 0) is slot 0 and cell (0,
// 2) is slot 26. `extent` is one less than the length, hence the inclusive loop.
inline OracleMask oracleMask(const std::vector<localstc_block_data>& blocks, int n) {
    OracleMask m{};
    for (const auto& b : blocks) {
        for (int k = 0; k <= b.extent; ++k) {
            const int row = b.kind == kVertical ? b.row + k : b.row;
            const int column = b.kind == kVertical ? b.column : b.column + k;
            m[static_cast<std::size_t>((n - 1 - row) * 8 + column)] = static_cast<std::uint8_t>(b.id & 0xff);
        }
    }
    return m;
}

// nullopt when there is no path.
inline std::optional<std::vector<Move>> oracleSolve(const SolverStart& start) {
    const int n = start.n;
    std::unordered_set<OracleMask, OracleMaskHash> visited;
    std::queue<OracleState> queue;
    std::vector<std::vector<OracleState>> store(200);
    OracleState first;
    first.blocks = start.blocks;
    visited.insert(oracleMask(first.blocks, n));
    queue.push(first);
    while (true) {
        OracleState s = queue.front();
        queue.pop();
        // Must come before the store is indexed, since its lists cover depths 0 to 199 only.
        if (s.depth >= 200) return std::nullopt;
        auto& layer = store[static_cast<std::size_t>(s.depth)];
        // The index is fixed when a state leaves the queue, before the copy is stored, so the
        // stored copy and the `parent` of its children agree.
        s.index = static_cast<int>(layer.size());
        layer.push_back(s);
        // Only the first block is tested, so the target has to lead the list. A start already at
        // the goal has no move to report and counts as no path.
        if (s.blocks[0].column == start.goalColumn && s.blocks[0].row == start.goalRow) {
            if (s.depth == 0) return std::nullopt;
            std::vector<Move> path;
            const OracleState* at = &layer.back();
            path.push_back({at->moved, at->direction});
            // Depth 0 is left out because the start has no move. Moves are gathered from last to
            // first and turned round on return.
            for (int k = s.depth - 1; k >= 1; --k) {
                at = &store[static_cast<std::size_t>(k)][static_cast<std::size_t>(at->parent)];
                path.push_back({at->moved, at->direction});
            }
            return std::vector<Move>(path.rbegin(), path.rend());
        }
        const OracleMask mask = oracleMask(s.blocks, n);
        const auto freeCell = [&](int column, int row) {
            return mask[static_cast<std::size_t>((n - 1 - row) * 8 + column)] == 0;
        };
        // Makes a one-cell step. Boards are marked as seen when queued, not when expanded, so an
        // arrangement enters the queue once, by a shortest route.
        const auto child = [&](std::size_t i, int dRow, int dColumn, int direction) {
            OracleState c = s;
            c.blocks[i].row += dRow;
            c.blocks[i].column += dColumn;
            c.depth = s.depth + 1;
            c.parent = s.index;
            c.moved = s.blocks[i].id;
            c.direction = direction;
            if (visited.insert(oracleMask(c.blocks, n)).second) queue.push(c);
        };
        for (std::size_t i = 0; i < s.blocks.size(); ++i) {
            const auto& b = s.blocks[i];
            // The bounds test comes first because `freeCell` checks nothing itself. Trying down
            // before up and left before right, in block order, decides which of several equally
            // short paths is returned.
            if (b.axis == kAxisUpDown) {
                if (b.row > 0 && freeCell(b.column, b.row - 1)) child(i, -1, 0, kDown);
                if (b.row + b.extent < n - 1 && freeCell(b.column, b.row + b.extent + 1)) child(i, 1, 0, kUp);
            } else {
                if (b.column > 0 && freeCell(b.column - 1, b.row)) child(i, 0, -1, kLeft);
                if (b.column + b.extent < n - 1 && freeCell(b.column + b.extent + 1, b.row))
                    child(i, 0, 1, kRight);
            }
        }
        // Tested at the end of the loop, so `front` is never called on an empty queue; the first
        // pass has the start.
        if (queue.empty()) return std::nullopt;
    }
}

}  // namespace sliding::test
