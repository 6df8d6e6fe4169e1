// Dash-maze session: one level's board with the swipe, hint, reset and tutorial rules.
//
// The layer draws and times; every rule is here. While it animates it refuses input itself.
// - Touch end: swipe(swipeDirection(end - start)), or swipe(0) for a drag with no end point; play
//   the sound and the events; Solved ends the level once, Stuck shows the stuck display.
// - Hint: only when hintAvailable(), and only then charged; useHint() gives the board to show
//   first (resetFirst) and the moves to play one after the other.
// - Reset: reset(), then redraw board(). New or replayed level: load(level, false); the tutorial
//   runs only in a layer made for kTutorialLevelId. The frame's skipTeaching: skipTeaching().
#pragma once

#include <optional>
#include <vector>

#include "puzzles/grid/dashmaze/dash_board.h"
#include "puzzles/grid/dashmaze/dash_level.h"

namespace dashmaze {

// Level id with the swipe tutorial.
inline constexpr int kTutorialLevelId = 1;
// A drag no longer than this is not a swipe.
inline constexpr double kSwipeMinDistance = 20.0;
// Solution moves replayed by one hint.
inline constexpr int kHintMoves = 4;

enum class DashSound {
    None,   // a wall broke at once (it has its own sound), a tap, or a hint move
    Slide,  // "gmqz_sound14": some ball moved
    Bump,   // "gmqz_sound70": no ball moved
};

enum class DashOutcome { None, Solved, Stuck };

struct DashPlay {
    bool dropped = false;  // refused by the tutorial: nothing moved
    DashMoveResult move;
    DashSound sound = DashSound::None;
    DashOutcome outcome = DashOutcome::None;
    bool teachingEnded = false;  // this move finished the tutorial: the frame leaves its teaching state
};

struct DashHint {
    bool given = false;       // false: nothing to replay or the level is over; charge nothing
    bool resetFirst = false;  // the board was reset before the replay
    DashBoard start;          // the board the replay starts from
    std::vector<DashPlay> moves;
};

// One tutorial step: the swipe it expects and where its arrow and finger go, relative to the arrow.
struct DashTeachingStep {
    int direction;
    int arrowRotation;  // degrees
    int fingerFromX, fingerFromY, fingerToX, fingerToY;
};

class DashMazeGame {
  public:
    // Direction code of a drag, 0 when it is not a swipe (too short); vertical on a tie.
    static int swipeDirection(double dx, double dy);
    // Steps 0 to 2 of the tutorial; null past them.
    static const DashTeachingStep* teachingStep(int step);
    // Whether a layer made for this level runs the swipe tutorial.
    static bool teachesOn(int levelId) { return levelId == kTutorialLevelId; }

    // Starts a level: every count, hint position, snapshot and flag starts afresh.
    void load(const DashLevel& level, bool tutorial);

    const DashLevel& level() const { return level_; }
    const DashBoard& board() const { return board_; }
    bool over() const { return over_; }

    // A touch end: takes a pending snapshot, then moves every ball when `direction` is a direction.
    DashPlay swipe(int direction);

    // False after a win, during the tutorial and when the solution has no move left.
    bool hintAvailable() const;
    // Replays the next window of solution moves; call after the hint was paid.
    DashHint useHint();
    // Index of the next solution move a hint replays.
    int nextHintMove() const { return nextHintMove_; }

    // Back to the position the last hint reached, or to the level's start; a running tutorial starts
    // again at its first step. False after a win.
    bool reset();

    bool teaching() const { return teaching_; }
    int teachingStepIndex() const { return teachingStep_; }
    // The tutorial ended (skip button or its last step): every direction is accepted.
    void skipTeaching() { teaching_ = false; }

  private:
    void takePendingSnapshot();
    DashPlay play(int direction, bool endTest);

    DashLevel level_;
    DashBoard board_;
    std::optional<DashBoard> snapshot_;
    bool snapshotPending_ = false;
    bool swipedSinceReset_ = false;
    bool over_ = false;
    int nextHintMove_ = 0;
    bool teaching_ = false;
    int teachingStep_ = 0;
};

}  // namespace dashmaze
