// Breadth-first hint search over one-cell moves. Blocks are expanded in board order, a vertical
// block down before up and a horizontal one left before right, and the goal is tested when a state
// leaves the queue, so the path found is the first shortest one in that order.
//
// A state is one 64-bit key: three bits per block hold its moving coordinate (row or column), the
// other coordinate being fixed. Each stored state takes 16 bytes plus its slot in the visited table.
// The search stops with no path at the depth limit or when the queue runs dry, and with Capped when
// it would store more than maxStates; neither gives a hint. run() takes a budget of expansions (and
// a deadline) and can be resumed, so a layer may spread a large search over several frames.
//
// The visited table is sized for maxStates before the search starts and never grows, so no slice
// pays for a rehash; its memory comes zeroed from the system and is touched only where states land.
// Each expansion computes its children's keys first and prefetches their slots before inserting
// them in order, so the cache misses of the probes overlap.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_types.h"

namespace sliding {

struct SolverLimits {
    int maxDepth = 200;
    std::size_t maxStates = 1'000'000;
};

enum class SolveStatus { Running, Found, NoPath, Capped };

class Solver {
  public:
    explicit Solver(const SolverStart& start, SolverLimits limits = {});

    // Expands up to maxExpansions states, and stops at the deadline; returns Running while the
    // search is not over. The result does not depend on where the slices end.
    SolveStatus run(std::size_t maxExpansions = SIZE_MAX, std::chrono::steady_clock::time_point deadline =
                                                              std::chrono::steady_clock::time_point::max());
    SolveStatus status() const { return status_; }
    // The moves in playing order once Found.
    const std::vector<Move>& moves() const { return moves_; }

    std::size_t statesStored() const { return nodes_.size(); }
    std::size_t statesExpanded() const { return head_; }
    // Bytes reserved for the state store and the visited table (the system hands out the pages
    // as they are first touched).
    std::size_t memoryBytes() const;

    // Number of states reachable from the start, at most cap (no goal, no depth limit).
    static std::size_t countReachable(const SolverStart& start, std::size_t cap);

  private:
    struct Node {
        std::uint64_t key;
        std::uint32_t parent;
        std::uint16_t depth;
        std::uint8_t block;
        std::uint8_t direction;
    };
    struct Piece {
        int fixed;  // the coordinate that never changes
        int length;
        int axis;
        int id;
        int shift;
    };

    struct FreeTable {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };

    // Slot of a key in the visited table; the table stores key + 1, so 0 marks an empty slot.
    std::size_t slotOf(std::uint64_t key) const;
    bool insert(std::uint64_t key);
    std::uint64_t occupancy(std::uint64_t key) const;
    void walkBack(std::size_t goal);

    int n_ = 0;
    int goalColumn_ = -1;
    int goalRow_ = -1;
    bool goalTest_ = true;
    SolverLimits limits_;
    std::vector<Piece> pieces_;
    // cells_[i * 8 + p]: the cells block i covers at coordinate p, one bit per cell (row * 8 + column).
    std::vector<std::uint64_t> cells_;
    std::vector<Node> nodes_;
    std::size_t head_ = 0;
    std::unique_ptr<std::uint64_t[], FreeTable> table_;
    std::size_t tableMask_ = 0;
    SolveStatus status_ = SolveStatus::Running;
    std::vector<Move> moves_;
};

// Each run of consecutive moves of one block becomes one step with the run's first direction.
std::vector<HintStep> mergeMoves(const std::vector<Move>& moves);

}  // namespace sliding
