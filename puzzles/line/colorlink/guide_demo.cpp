/*
 * Turns a guide path into the finger's timeline. The first cell becomes the starting place, each
 * later cell one move, and a fixed tail of release, hold, hide, pause and restart closes the loop.
 * Move targets are worked out from pairs of consecutive cells.
 */
#include "puzzles/line/colorlink/guide_demo.h"

#include <cstdlib>

namespace colorlink {

bool teachesOn(int difficulty, int level) {
    return level == 1 && (difficulty == 0 || difficulty == 7 || difficulty == 9 || difficulty == 11);
}

namespace {

constexpr float kHold = 0.8f;
constexpr float kStep = 0.2f;
constexpr float kPause = 2.0f;

// A step across the whole board is a wrap step; on boards of two cells a side every step spans the
// board, so none of them wraps.
CellPos targetOf(CellPos previous, CellPos next, int n) {
    const int dx = std::abs(previous.x - next.x);
    const int dy = std::abs(previous.y - next.y);
    // On a board of 5, the step from (0,2) to (4,2) has dx 4, so the target becomes (-1,2) and the
    // finger leaves by the left edge instead of crossing the board.
    if (n <= 2 || (dx != n - 1 && dy != n - 1)) return next;
    if (previous.x == 0) return CellPos{-1, previous.y};
    if (previous.x == n - 1) return CellPos{n, previous.y};
    if (previous.y == 0) return CellPos{previous.x, -1};
    return CellPos{previous.x, n};
}

}  // namespace

std::vector<DemoStep> guideDemoSteps(const std::vector<CellPos>& guide, int boardSize, bool press) {
    using Kind = DemoStep::Kind;
    std::vector<DemoStep> steps;
    if (guide.empty()) return steps;
    steps.push_back({Kind::Place, guide.front(), 0});
    if (press) {
        steps.push_back({Kind::PressFrames, {}, 0});
        steps.push_back({Kind::Wait, {}, kHold});
    }
    // Starts at 1 because Place has already put the finger on the first cell.
    for (size_t i = 1; i < guide.size(); ++i)
        steps.push_back({Kind::MoveTo, targetOf(guide[i - 1], guide[i], boardSize), kStep});
    steps.push_back({Kind::ReleaseFrames, {}, 0});
    steps.push_back({Kind::Wait, {}, kHold});
    steps.push_back({Kind::Hide, {}, 0});
    steps.push_back({Kind::Wait, {}, kPause});
    steps.push_back({Kind::Restart, {}, 0});
    return steps;
}

}  // namespace colorlink
