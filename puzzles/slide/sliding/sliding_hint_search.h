// The paid hint's timeline, frame by frame. The press takes a snapshot of the board and asks for
// the wait screen. The first frame after the press only lets the wait screen be drawn; the search
// runs on the frames after that, for at most `slice` of time (and budgetPerFrame expansions) a
// frame, so even a level that exhausts a large state space never stalls a frame for long. The wait
// screen stays up until the search has ended and it has been shown for minimumWait seconds; in that
// frame it goes, and only then is a found path paid for and shown:
//
//   useHint:   if (search.press(board)) { show the wait screen; ask the host for its loading panel; }
//   each tick: if (search.frame(dt)) { remove both;
//                  if (!search.steps().empty() && frame pays) { board.showHint(search.steps()); ... } }
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_solver.h"

namespace sliding {

class HintSearch {
  public:
    // The search's share of a frame: with the frame's own work it stays well under 8 ms.
    static constexpr std::chrono::microseconds kFrameSlice{4000};

    explicit HintSearch(std::size_t budgetPerFrame = SIZE_MAX, SolverLimits limits = {},
                        float minimumWait = 0.1f, std::chrono::microseconds slice = kFrameSlice);

    // Starts a search when the board allows a hint and none is running; true: show the wait screen.
    bool press(const Board& board);
    // Call once a frame with the frame's time; true in the frame the wait ends.
    bool frame(float dt);
    // The wait screen is up.
    bool active() const { return solver_.has_value(); }
    // After the end: the steps to pay for and show; empty when there is no hint to give.
    const std::vector<HintStep>& steps() const { return steps_; }
    SolveStatus status() const { return status_; }
    // Drops a running search (the board is being rebuilt).
    void cancel();

  private:
    std::size_t budget_;
    SolverLimits limits_;
    float minimumWait_;
    std::chrono::microseconds slice_;
    std::optional<Solver> solver_;
    bool drawn_ = false;
    float shown_ = 0;
    SolveStatus status_ = SolveStatus::NoPath;
    std::vector<HintStep> steps_;
};

}  // namespace sliding
