#include "puzzles/slide/sliding/sliding_hint_search.h"

#include "puzzles/common/model_log.h"

namespace sliding {

HintSearch::HintSearch(std::size_t budgetPerFrame, SolverLimits limits, std::chrono::microseconds slice)
    : budget_(budgetPerFrame == 0 ? 1 : budgetPerFrame), limits_(limits), slice_(slice) {}

bool HintSearch::press(const Board& board) {
    if (active() || !board.canHint()) return false;
    steps_.clear();
    status_ = SolveStatus::Running;
    solver_.emplace(board.solverStart(), limits_);
    drawn_ = false;
    return true;
}

bool HintSearch::frame() {
    if (!solver_) return false;
    if (!drawn_) {
        drawn_ = true;
        return false;
    }
    status_ = solver_->run(budget_, std::chrono::steady_clock::now() + slice_);
    if (status_ == SolveStatus::Running) return false;
    if (status_ == SolveStatus::Found) {
        steps_ = mergeMoves(solver_->moves());
    } else if (status_ == SolveStatus::Capped) {
        puzzles::logWarn("sliding blocks: hint search stopped at ", solver_->statesStored(),
                         " states; no hint");
    }
    solver_.reset();
    return true;
}

void HintSearch::cancel() {
    solver_.reset();
    steps_.clear();
    status_ = SolveStatus::NoPath;
}

}  // namespace sliding
