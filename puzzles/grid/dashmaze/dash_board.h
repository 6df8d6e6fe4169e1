// Dash-maze board: the live cells and balls of one level and the slide of every ball on a swipe.
//
// A move is resolved at once and returned as a timeline of events (in ticks of 0.02 s) that the
// layer plays back: the balls' slides interleave by time exactly as they would on screen, so a cell
// a ball is about to enter is claimed before the other ball can reach it.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzles/grid/dashmaze/dash_level.h"

namespace dashmaze {

// Time of one slide step; a ball that passed a turn tile steps at half of it for the rest of its slide.
inline constexpr int kStepTicks = 2;
inline constexpr int kFastStepTicks = 1;
inline constexpr double kSecondsPerTick = 0.02;

struct DashEvent {
    enum class Kind {
        Step,       // ball leaves `cell` for `target` in `direction` over `duration` ticks; `code` is
                    // what `target` held (0, a turn tile, a portal or a key)
        Arrive,     // ball reaches `cell` (which held `code`); through a portal it is then placed on
                    // `target`, the exit; a key taken with `keysLeft` 0 is followed by the unlocks
        Bump,       // a step in `direction` was refused: the board bumps
        WallBreak,  // the wall at `cell` broke and became empty
        Unlock,     // the lock at `cell` opened and became empty
        Stop,       // ball rests on `cell`
    };
    Kind kind = Kind::Stop;
    int time = 0;
    int ball = -1;  // -1 for Unlock
    int cell = -1;
    int target = -1;
    int direction = 0;
    int duration = 0;
    int code = 0;
    int keysLeft = 0;

    bool operator==(const DashEvent&) const = default;
};

struct DashMoveResult {
    std::vector<DashEvent> events;  // in the order they happen, times non-decreasing
    int duration = 0;               // ticks until the last ball stopped
    bool advanced = false;          // some ball's first step entered a cell
    bool wallBrokenAtOnce = false;  // some ball's first step broke a wall
    // Some ball stopped against the edge, a painted, void or obstacle cell: the stuck test applies.
    bool endTest = false;
};

class DashBoard {
  public:
    DashBoard() = default;
    explicit DashBoard(const DashLevel& level);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int size() const { return static_cast<int>(live_.size()); }
    int cellIndex(int col, int row) const { return col * rows_ + row; }
    int code(int cell) const { return live_[static_cast<std::size_t>(cell)]; }
    // The code the level started with; turn tiles keep steering from it after they are painted.
    int originalCode(int cell) const { return original_[static_cast<std::size_t>(cell)]; }
    // The direction a ball may not leave an exit portal in (0: none).
    int blockedDirection(int cell) const { return blocked_[static_cast<std::size_t>(cell)]; }
    // Bit (1 << d) is set when a ball left the cell in direction d: the trail drawn across the gap.
    unsigned trail(int cell) const { return trail_[static_cast<std::size_t>(cell)]; }
    // Ball number -> cell.
    const std::vector<int>& balls() const { return balls_; }
    int keyCount() const { return keys_; }

    // The neighbour in direction d, or -1 past the edge.
    int neighbour(int cell, int d) const;
    // Whether a ball moving in d may enter the cell; walls count only for the can-move test.
    bool enterable(int cell, int d, bool wallsCount) const;

    // Slides every ball in d until each stops. Not a direction: nothing happens.
    DashMoveResult move(int d);

    // Every paintable cell painted, on a board that has a ball (an empty board is never solved).
    bool solved() const;
    // Some ball has a direction that would take it into a cell (walls counting).
    bool canMove() const;

    bool operator==(const DashBoard&) const = default;

  private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<int> live_;
    std::vector<int> original_;
    std::vector<int> blocked_;
    std::vector<std::uint8_t> trail_;
    std::vector<int> balls_;
    int keys_ = 0;
};

}  // namespace dashmaze
