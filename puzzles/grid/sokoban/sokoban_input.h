// Box-pushing input decisions: the swipe and drag-continuation rule of the touch handlers, the bump
// sound, and the tutorials of level ids 1 and 2 with their gates on swipes and on the undo button.
//
// The layer forwards its touch events to SokobanTouch together with a callback that performs one
// move request on the board (through the tutorial's gate while a tutorial runs) and reports whether
// the layer is now busy. SokobanTutorial says what each gated swipe or undo press does and what the
// arrow, finger and undo button show.
#pragma once

#include <functional>

namespace sokoban {

inline constexpr float kSwipeDistance = 20.0f;
inline constexpr float kDragDistance = 10.0f;

struct MoveRequest {
    int direction = 0;
    bool fromSwipe = true;  // the first move of a swipe (a refusal may bump); false: a drag step
    bool allowPush = true;  // drag continuation walks but never pushes

    bool operator==(const MoveRequest&) const = default;
};

// Level ids 1 and 2 never play the bump sound, also after their tutorials.
inline bool bumpSoundAllowed(int levelId) {
    return levelId != 1 && levelId != 2;
}

class SokobanTouch {
  public:
    // Performs a request; returns true when the layer is busy afterwards (a move was accepted).
    using Perform = std::function<bool(const MoveRequest&)>;
    // Handles a swipe while a tutorial runs: at most one move and no drag continuation.
    using Gate = std::function<void(int direction)>;

    explicit SokobanTouch(int levelId) : levelId_(levelId) {}

    // False (the touch is not taken) while the layer is busy.
    bool began(float x, float y, bool busy);
    void moved(float x, float y, bool busy, bool tutorialActive, const Perform& perform, const Gate& gate);
    void ended(bool busy);
    // For a refused request: true once per swipe when the bump sound is to play.
    bool takeBump(const MoveRequest& request);
    // Back to the idle state (a rebuild of the level).
    void reset();

    bool dragActive() const { return dragActive_; }

  private:
    int levelId_;
    float startX_ = 0, startY_ = 0;
    float originX_ = 0, originY_ = 0;
    bool swipePending_ = false;
    bool dragActive_ = false;
    bool bumpArmed_ = false;
};

// What the layer shows after a tutorial decision.
struct TutorialView {
    bool teaching = false;
    int arrowDirection = 0;     // the arrow and finger demonstrate this direction; 0: arrow hidden
    bool fingerOnUndo = false;  // the finger taps the undo button instead
    bool undoButtonVisible = true;

    bool operator==(const TutorialView&) const = default;
};

class SokobanTutorial {
  public:
    // A tutorial runs on level ids 1 and 2 only.
    explicit SokobanTutorial(int levelId);
    // Whether a level teaches: level ids 1 and 2.
    static bool teachesOn(int levelId) { return levelId == 1 || levelId == 2; }

    bool active() const { return teaching_; }
    int step() const { return step_; }
    const TutorialView& view() const { return view_; }

    // Whether a gated swipe in `direction` is taken as a move; advances the tutorial when it is.
    // The tutorial advances on the direction alone, whether or not the board accepts the move.
    bool onSwipe(int direction);
    // Whether the undo press is carried out; while the tutorial waits for something else the press
    // only clicks.
    bool onUndo();
    // The skip button, or the last step taken: gates off, arrow and finger gone, undo button shown.
    void end();

  private:
    void show(int direction);

    int levelId_;
    bool teaching_ = false;
    int step_ = 0;
    TutorialView view_;
};

}  // namespace sokoban
