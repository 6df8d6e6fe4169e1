/*
 * Spreads one solver run over many frames. press() creates the solver, whose presence is what
 * active() reports; frame() advances it and destroys it once the search and the minimum wait are
 * both over. steps_ and status_ outlive the solver and hold the result until the next press() or
 * cancel().
 */
#include "puzzles/slide/sliding/sliding_hint_search.h"

#include "puzzles/common/model_log.h"

namespace sliding {

// A budget of 0 is raised to 1, so a frame's run is still allowed an expansion.
HintSearch::HintSearch(std::size_t budgetPerFrame, SolverLimits limits, float minimumWait,
                       std::chrono::microseconds slice)
    : budget_(budgetPerFrame == 0 ? 1 : budgetPerFrame),
      limits_(limits),
      minimumWait_(minimumWait),
      slice_(slice) {}

bool HintSearch::press(const Board& board) {
    if (active() || !board.canHint()) return false;
    steps_.clear();
    status_ = SolveStatus::Running;
    solver_.emplace(board.solverStart(), limits_);
    drawn_ = false;
    shown_ = 0;
    return true;
}

bool HintSearch::frame(float dt) {
    if (!solver_) return false;
    // Counted before the drawing frame returns, so that frame's time is part of the minimum wait.
    shown_ += dt;
    if (!drawn_) {
        drawn_ = true;
        return false;
    }
    if (status_ == SolveStatus::Running) {
        status_ = solver_->run(budget_, std::chrono::steady_clock::now() + slice_);
        if (status_ == SolveStatus::Found) {
            steps_ = mergeMoves(solver_->moves());
        } else if (status_ == SolveStatus::Capped) {
            puzzles::logWarn("sliding blocks: hint search stopped at ", solver_->statesStored(),
                             " states; no hint");
        }
    }
    // Frame times add up with rounding, so a wait of six 1/60 s frames counts as 0.1 s.
    constexpr float kSlack = 1e-4f;
    if (status_ == SolveStatus::Running || shown_ + kSlack < minimumWait_) return false;
    solver_.reset();
    return true;
}

void HintSearch::cancel() {
    solver_.reset();
    steps_.clear();
    status_ = SolveStatus::NoPath;
}

}  // namespace sliding
