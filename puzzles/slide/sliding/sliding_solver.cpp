/*
 * Finds a shortest list of one-cell moves that brings the first block to the goal cell, working on
 * positions packed into 64-bit keys. The constructor checks the start, precomputes the cell masks
 * of each block and stores the root state. run() then takes states from nodes_ at head_, tests
 * them for the goal and appends the neighbours not seen before. nodes_ serves as both queue and
 * history: nothing is removed from it, so the parent indices stay valid and walkBack() can follow
 * them to the start. A refused start leaves status_ at NoPath, and run() then returns at once.
 */
#include "puzzles/slide/sliding/sliding_solver.h"

#include <algorithm>
#include <limits>

#include "puzzles/common/model_log.h"

namespace sliding {
namespace {

constexpr int kBits = 3;
// Three bits hold a coordinate from 0 to 7, enough for a side of 8, and 64 / 3 gives 21 blocks in
// 63 bits.
constexpr int kMaxPieces = 64 / kBits;
constexpr int kMaxSide = 8;
constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

std::uint64_t bit(int row, int column) {
    return std::uint64_t{1} << (row * kMaxSide + column);
}

}  // namespace

// The multiplication spreads neighbouring keys apart and the upper half of the product goes
// through the mask. The mask acts as a modulo because the slot count is a power of two.
std::size_t Solver::slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & tableMask_;
}

Solver::Solver(const SolverStart& start, SolverLimits limits) : limits_(limits) {
    // A Node keeps its depth in 16 bits and its parent in 32, so both limits are cut to what fits;
    // the state cap also keeps real indices below kNoParent.
    limits_.maxDepth = std::clamp(limits_.maxDepth, 0, 65535);
    limits_.maxStates = std::min<std::size_t>(limits_.maxStates, kNoParent);
    n_ = start.n;
    goalColumn_ = start.goalColumn;
    goalRow_ = start.goalRow;
    const auto fail = [this](const char* why) {
        puzzles::logWarn("sliding blocks: solver start refused: ", why);
        status_ = SolveStatus::NoPath;
        pieces_.clear();
    };
    if (n_ < 1 || n_ > kMaxSide) {
        fail("board size out of range");
        return;
    }
    if (start.blocks.empty() || static_cast<int>(start.blocks.size()) > kMaxPieces) {
        fail("block count out of range");
        return;
    }
    std::uint64_t key = 0;
    std::uint64_t covered = 0;
    cells_.assign(start.blocks.size() * kMaxSide, 0);
    for (std::size_t i = 0; i < start.blocks.size(); ++i) {
        const localstc_block_data& b = start.blocks[i];
        const int length = b.extent + 1;
        if (b.axis != kAxisUpDown && b.axis != kAxisLeftRight) {
            fail("bad axis");
            return;
        }
        const bool upDown = b.axis == kAxisUpDown;
        const int fixed = upDown ? b.column : b.row;
        const int pos = upDown ? b.row : b.column;
        if (length < 1 || fixed < 0 || fixed >= n_ || pos < 0 || pos + length > n_) {
            fail("block outside the board");
            return;
        }
        const Piece piece{fixed, length, b.axis, b.id, static_cast<int>(i) * kBits};
        // One mask for each coordinate the block can take, so the search never loops over cells. A
        // horizontal block of length 2 in row 1 at p = 2 covers bits 10 and 11.
        for (int p = 0; p + length <= n_; ++p) {
            std::uint64_t m = 0;
            for (int k = 0; k < length; ++k) m |= upDown ? bit(p + k, fixed) : bit(fixed, p + k);
            cells_[i * kMaxSide + static_cast<std::size_t>(p)] = m;
        }
        const std::uint64_t here = cells_[i * kMaxSide + static_cast<std::size_t>(pos)];
        if (covered & here) {
            fail("blocks overlap");
            return;
        }
        covered |= here;
        pieces_.push_back(piece);
        // Two blocks at coordinates 2 and 1 give the key 2 + (1 << 3) = 10.
        key |= static_cast<std::uint64_t>(pos) << piece.shift;
    }
    // At most maxStates keys at a load of one half at most: the table never grows.
    std::size_t slots = 1024;
    while (slots < limits_.maxStates * 2 + 2) slots *= 2;
    // calloc supplies the zeros that mark empty slots. insert() may add one key past maxStates
    // before run() sees the cap, and the + 2 in the sizing leaves room for it.
    table_.reset(static_cast<std::uint64_t*>(std::calloc(slots, sizeof(std::uint64_t))));
    if (!table_) {
        fail("no memory for the visited table");
        return;
    }
    tableMask_ = slots - 1;
    nodes_.reserve(std::max<std::size_t>(limits_.maxStates, 1));
    insert(key);
    nodes_.push_back({key, kNoParent, 0, 0, 0});
}

// Linear probing: walks on from the key's own slot until it meets the key, which returns false, or
// an empty slot, which it fills. At least half the slots stay empty, so the walk ends.
bool Solver::insert(std::uint64_t key) {
    // Keys use at most 63 bits, so key + 1 is never 0.
    const std::uint64_t stored = key + 1;
    std::size_t s = slotOf(key);
    while (table_[s] != 0) {
        if (table_[s] == stored) return false;
        s = (s + 1) & tableMask_;
    }
    table_[s] = stored;
    return true;
}

// The moving block's own cells are included, which does not disturb run(): it tests only the cell
// just past either end of a block.
std::uint64_t Solver::occupancy(std::uint64_t key) const {
    std::uint64_t occ = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        occ |= cells_[i * kMaxSide + ((key >> pieces_[i].shift) & 7u)];
    }
    return occ;
}

SolveStatus Solver::run(std::size_t maxExpansions, std::chrono::steady_clock::time_point deadline) {
    // The clock is read once per this many expansions (a few dozen microseconds of work).
    constexpr std::size_t kClockEvery = 256;
    const bool timed = deadline != std::chrono::steady_clock::time_point::max();
    std::size_t budget = maxExpansions;
    std::size_t sinceClock = 0;
    struct Child {
        std::uint64_t key;
        std::uint8_t block;
        std::uint8_t direction;
    };
    Child children[2 * kMaxPieces];
    while (status_ == SolveStatus::Running) {
        if (head_ >= nodes_.size()) {
            status_ = SolveStatus::NoPath;
            break;
        }
        // status_ stays Running and head_ still points at the unexpanded state, so the next call
        // picks up exactly here.
        if (budget == 0) break;
        // The count restarts with each call, so a timed slice gets through 255 expansions before
        // its first look at the clock, even when the deadline has already passed.
        if (timed && ++sinceClock == kClockEvery) {
            sinceClock = 0;
            if (std::chrono::steady_clock::now() >= deadline) break;
        }
        --budget;
        const Node node = nodes_[head_];
        // States leave the queue in order of depth, so the first one at the limit means all
        // shallower ones are done. The limit is tested before the goal: with maxDepth 200 the
        // longest path found has 199 moves.
        if (node.depth >= limits_.maxDepth) {
            status_ = SolveStatus::NoPath;
            break;
        }
        const std::uint64_t key = node.key;
        if (goalTest_) {
            const Piece& t = pieces_.front();
            const int pos = static_cast<int>((key >> t.shift) & 7u);
            const int column = t.axis == kAxisUpDown ? t.fixed : pos;
            const int row = t.axis == kAxisUpDown ? pos : t.fixed;
            if (column == goalColumn_ && row == goalRow_) {
                // A start that already stands on the goal has no move to show, so it ends without
                // a path.
                if (node.depth == 0) {
                    status_ = SolveStatus::NoPath;
                } else {
                    walkBack(head_);
                    status_ = SolveStatus::Found;
                }
                break;
            }
        }
        // The children in expansion order, their slots fetched ahead of the probes.
        const std::uint64_t occ = occupancy(key);
        std::size_t count = 0;
        const auto add = [&](std::size_t i, std::uint64_t child, int direction) {
            __builtin_prefetch(&table_[slotOf(child)]);
            children[count++] = {child, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(direction)};
        };
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& p = pieces_[i];
            const int pos = static_cast<int>((key >> p.shift) & 7u);
            const std::uint64_t one = std::uint64_t{1} << p.shift;
            if (p.axis == kAxisUpDown) {
                // The bounds tests also protect the key: a coordinate above 0 drops by one without
                // borrowing from its neighbour's bits, and one with room ahead stays at 7 or
                // below.
                if (pos > 0 && !(occ & bit(pos - 1, p.fixed))) add(i, key - one, kDown);
                if (pos + p.length < n_ && !(occ & bit(pos + p.length, p.fixed))) add(i, key + one, kUp);
            } else {
                if (pos > 0 && !(occ & bit(p.fixed, pos - 1))) add(i, key - one, kLeft);
                if (pos + p.length < n_ && !(occ & bit(p.fixed, pos + p.length))) add(i, key + one, kRight);
            }
        }
        for (std::size_t c = 0; c < count; ++c) {
            // A state is marked when stored, not when expanded, so it gets one node, whose parent
            // is the first state that reached it.
            if (!insert(children[c].key)) continue;
            if (nodes_.size() >= limits_.maxStates) {
                status_ = SolveStatus::Capped;
                return status_;
            }
            nodes_.push_back({children[c].key, static_cast<std::uint32_t>(head_),
                              static_cast<std::uint16_t>(node.depth + 1), children[c].block,
                              children[c].direction});
        }
        ++head_;
    }
    return status_;
}

void Solver::walkBack(std::size_t goal) {
    moves_.clear();
    // The root has no parent and no move of its own, so a goal at depth d yields d moves,
    // collected last to first.
    for (std::size_t at = goal; nodes_[at].parent != kNoParent; at = nodes_[at].parent) {
        moves_.push_back({pieces_[nodes_[at].block].id, nodes_[at].direction});
    }
    std::reverse(moves_.begin(), moves_.end());
}

std::size_t Solver::memoryBytes() const {
    return nodes_.capacity() * sizeof(Node) + (table_ ? tableMask_ + 1 : 0) * sizeof(std::uint64_t) +
           cells_.capacity() * sizeof(std::uint64_t);
}

// Without the goal test the search ends at a dry queue or at a limit, and a refused start counts
// 0.
std::size_t Solver::countReachable(const SolverStart& start, std::size_t cap) {
    Solver s(start, {65535, cap});
    s.goalTest_ = false;
    s.run();
    return s.nodes_.size();
}

// Block 2 up, block 2 up, block 5 left becomes block 2 up with count 2, then block 5 left with
// count 1. A shortest path never moves a block straight back, so the first direction holds for the
// whole run.
std::vector<HintStep> mergeMoves(const std::vector<Move>& moves) {
    std::vector<HintStep> steps;
    for (const Move& m : moves) {
        if (!steps.empty() && steps.back().id == m.id) {
            ++steps.back().count;
        } else {
            steps.push_back({m.id, m.direction, 1});
        }
    }
    return steps;
}

}  // namespace sliding
