// Breadth-first hint search over one-cell moves. Blocks are expanded in board order, a vertical
// block down before up and a horizontal one left before right, and the goal is tested when a state
// leaves the queue, so the path found is the first shortest one in that order.
//
// A state is one 64-bit key: three bits per block hold its moving coordinate (row or column), the
// other coordinate being fixed. Each stored state takes 16 bytes plus its slot in the visited table.
// The search stops with no path at the depth limit or when the queue runs dry, and with Capped when
// it would store more than maxStates; neither gives a hint. run() takes a budget of expansions and
// can be resumed, so a layer may spread a large search over several frames.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // Expands up to maxExpansions states; returns Running while the search is not over.
    SolveStatus run(std::size_t maxExpansions = SIZE_MAX);
    SolveStatus status() const { return status_; }
    // The moves in playing order once Found.
    const std::vector<Move>& moves() const { return moves_; }

    std::size_t statesStored() const { return nodes_.size(); }
    std::size_t statesExpanded() const { return head_; }
    // Bytes held by the state store and the visited table.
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
    std::vector<std::uint64_t> table_;
    std::size_t used_ = 0;
    SolveStatus status_ = SolveStatus::Running;
    std::vector<Move> moves_;
};

// Each run of consecutive moves of one block becomes one step with the run's first direction.
std::vector<HintStep> mergeMoves(const std::vector<Move>& moves);

}  // namespace sliding
