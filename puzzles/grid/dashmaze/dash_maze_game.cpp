/*
 * Runs one level's session: swipes and hint moves both go through the same play step, which moves
 * the board and judges the result. A hint continues the stored solution from where the last one
 * ended, so the board must first return to that point if the player has swiped since. That point
 * is a snapshot, taken lazily at the next swipe or reset.
 */
#include "puzzles/grid/dashmaze/dash_maze_game.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dashmaze {

namespace {

constexpr std::array<DashTeachingStep, 3> kTeachingSteps = {{
    {kRight, 90, -80, -40, 80, -40},
    {kUp, 0, 40, -80, 40, 80},
    {kLeft, 270, 80, -40, -80, -40},
}};

}  // namespace

int DashMazeGame::swipeDirection(double dx, double dy) {
    // Compares squares, and the limit itself is no swipe: (12, 16) gives 144 + 256 = 400 and
    // returns 0.
    if (dx * dx + dy * dy <= kSwipeMinDistance * kSwipeMinDistance) return 0;
    if (std::abs(dx) <= std::abs(dy)) return dy > 0 ? kUp : kDown;
    return dx > 0 ? kRight : kLeft;
}

const DashTeachingStep* DashMazeGame::teachingStep(int step) {
    if (step < 0 || step >= static_cast<int>(kTeachingSteps.size())) return nullptr;
    return &kTeachingSteps[static_cast<std::size_t>(step)];
}

void DashMazeGame::load(const DashLevel& level, bool tutorial) {
    *this = DashMazeGame();
    level_ = level;
    board_ = DashBoard(level_);
    teaching_ = tutorial;
}

void DashMazeGame::takePendingSnapshot() {
    if (!snapshotPending_) return;
    snapshot_ = board_;
    snapshotPending_ = false;
}

DashPlay DashMazeGame::play(int direction, bool endTest) {
    DashPlay p;
    p.move = board_.move(direction);
    // Tested before the stuck check, so a winning move is never reported as stuck.
    if (board_.solved()) {
        p.outcome = DashOutcome::Solved;
        over_ = true;
    } else if (endTest && p.move.endTest && !board_.canMove()) {
        p.outcome = DashOutcome::Stuck;
    }
    return p;
}

DashPlay DashMazeGame::swipe(int direction) {
    // Must come before the move, or the reset point would include this swipe.
    takePendingSnapshot();
    if (over_ || !isDirection(direction)) return {};
    swipedSinceReset_ = true;
    if (teaching_) {
        const DashTeachingStep* step = teachingStep(teachingStep_);
        if (!step || step->direction != direction) {
            DashPlay dropped;
            dropped.dropped = true;
            dropped.sound = DashSound::Bump;
            return dropped;
        }
    }
    DashPlay p = play(direction, true);
    if (!p.move.wallBrokenAtOnce) p.sound = p.move.advanced ? DashSound::Slide : DashSound::Bump;
    if (teaching_ && ++teachingStep_ >= static_cast<int>(kTeachingSteps.size())) {
        teaching_ = false;
        p.teachingEnded = true;
    }
    return p;
}

bool DashMazeGame::hintAvailable() const {
    return !over_ && nextHintMove_ < static_cast<int>(level_.solution.size());
}

DashHint DashMazeGame::useHint() {
    DashHint hint;
    if (!hintAvailable()) return hint;
    hint.given = true;
    if (swipedSinceReset_) {
        reset();
        hint.resetFirst = true;
    }
    // Only marked here: the replay below still changes the board, and the snapshot has to hold its
    // end position.
    snapshotPending_ = true;
    hint.start = board_;
    // With 10 solution moves and 8 already replayed, last is min(12, 10) - 1 = 9, so two moves are
    // played. Only that last one may report stuck.
    const int last = std::min(nextHintMove_ + kHintMoves, static_cast<int>(level_.solution.size())) - 1;
    for (; nextHintMove_ <= last && !over_; ++nextHintMove_) {
        hint.moves.push_back(
            play(level_.solution[static_cast<std::size_t>(nextHintMove_)], nextHintMove_ == last));
    }
    return hint;
}

bool DashMazeGame::reset() {
    if (over_) return false;
    takePendingSnapshot();
    // Copies the snapshot and keeps it, so later resets return to the same position.
    board_ = snapshot_ ? *snapshot_ : DashBoard(level_);
    swipedSinceReset_ = false;
    return true;
}

}  // namespace dashmaze
