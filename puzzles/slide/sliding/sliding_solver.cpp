#include "puzzles/slide/sliding/sliding_solver.h"

#include <algorithm>
#include <limits>

#include "puzzles/common/model_log.h"

namespace sliding {
namespace {

constexpr int kBits = 3;
constexpr int kMaxPieces = 64 / kBits;
constexpr int kMaxSide = 8;
constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

std::uint64_t bit(int row, int column) {
    return std::uint64_t{1} << (row * kMaxSide + column);
}

std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

Solver::Solver(const SolverStart& start, SolverLimits limits) : limits_(limits) {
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
        key |= static_cast<std::uint64_t>(pos) << piece.shift;
    }
    table_.assign(1024, kEmpty);
    insert(key);
    nodes_.push_back({key, kNoParent, 0, 0, 0});
}

bool Solver::insert(std::uint64_t key) {
    if ((used_ + 1) * 2 > table_.size()) {
        std::vector<std::uint64_t> old(table_.size() * 2, kEmpty);
        old.swap(table_);
        const std::size_t mask = table_.size() - 1;
        for (std::uint64_t k : old) {
            if (k == kEmpty) continue;
            std::size_t s = slotOf(k, mask);
            while (table_[s] != kEmpty) s = (s + 1) & mask;
            table_[s] = k;
        }
    }
    const std::size_t mask = table_.size() - 1;
    std::size_t s = slotOf(key, mask);
    while (table_[s] != kEmpty) {
        if (table_[s] == key) return false;
        s = (s + 1) & mask;
    }
    table_[s] = key;
    ++used_;
    return true;
}

std::uint64_t Solver::occupancy(std::uint64_t key) const {
    std::uint64_t occ = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        occ |= cells_[i * kMaxSide + ((key >> pieces_[i].shift) & 7u)];
    }
    return occ;
}

SolveStatus Solver::run(std::size_t maxExpansions) {
    std::size_t budget = maxExpansions;
    while (status_ == SolveStatus::Running) {
        if (head_ >= nodes_.size()) {
            status_ = SolveStatus::NoPath;
            break;
        }
        if (budget == 0) break;
        --budget;
        const Node node = nodes_[head_];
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
                if (node.depth == 0) {
                    status_ = SolveStatus::NoPath;
                } else {
                    walkBack(head_);
                    status_ = SolveStatus::Found;
                }
                break;
            }
        }
        const std::uint64_t occ = occupancy(key);
        const auto push = [&](std::size_t i, std::uint64_t child, int direction) {
            if (!insert(child)) return true;
            if (nodes_.size() >= limits_.maxStates) {
                status_ = SolveStatus::Capped;
                return false;
            }
            nodes_.push_back({child, static_cast<std::uint32_t>(head_),
                              static_cast<std::uint16_t>(node.depth + 1), static_cast<std::uint8_t>(i),
                              static_cast<std::uint8_t>(direction)});
            return true;
        };
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& p = pieces_[i];
            const int pos = static_cast<int>((key >> p.shift) & 7u);
            const std::uint64_t one = std::uint64_t{1} << p.shift;
            if (p.axis == kAxisUpDown) {
                if (pos > 0 && !(occ & bit(pos - 1, p.fixed)) && !push(i, key - one, kDown)) return status_;
                if (pos + p.length < n_ && !(occ & bit(pos + p.length, p.fixed)) &&
                    !push(i, key + one, kUp)) {
                    return status_;
                }
            } else {
                if (pos > 0 && !(occ & bit(p.fixed, pos - 1)) && !push(i, key - one, kLeft)) return status_;
                if (pos + p.length < n_ && !(occ & bit(p.fixed, pos + p.length)) &&
                    !push(i, key + one, kRight)) {
                    return status_;
                }
            }
        }
        ++head_;
    }
    return status_;
}

void Solver::walkBack(std::size_t goal) {
    moves_.clear();
    for (std::size_t at = goal; nodes_[at].parent != kNoParent; at = nodes_[at].parent) {
        moves_.push_back({pieces_[nodes_[at].block].id, nodes_[at].direction});
    }
    std::reverse(moves_.begin(), moves_.end());
}

std::size_t Solver::memoryBytes() const {
    return nodes_.capacity() * sizeof(Node) + table_.capacity() * sizeof(std::uint64_t) +
           cells_.capacity() * sizeof(std::uint64_t);
}

std::size_t Solver::countReachable(const SolverStart& start, std::size_t cap) {
    Solver s(start, {65535, cap});
    s.goalTest_ = false;
    s.run();
    return s.nodes_.size();
}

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
