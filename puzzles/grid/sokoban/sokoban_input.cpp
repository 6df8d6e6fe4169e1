/*
 * Decides which touches become move requests and which swipes and undo presses the lessons accept.
 * A touch first has to travel far enough for a swipe; after that, further travel gives drag steps.
 * The tutorial compares each gated action with the one it waits for and updates the view that the
 * layer then shows.
 */
#include "puzzles/grid/sokoban/sokoban_input.h"

#include <array>
#include <cmath>

#include "puzzles/grid/sokoban/sokoban_level.h"

namespace sokoban {

namespace {

bool farther(float dx, float dy, float distance) {
    return std::hypot(dx, dy) > distance;
}

// Level id 2: the swipe each step waits for (0: the undo button), after the first down.
constexpr std::array<int, 8> kLevel2Swipes = {kDown, 0, kRight, kDown, kLeft, kUp, kLeft, kDown};

}  // namespace

bool SokobanTouch::began(float x, float y, bool busy) {
    if (busy) return false;
    startX_ = x;
    startY_ = y;
    swipePending_ = true;
    return true;
}

void SokobanTouch::moved(float x, float y, bool busy, bool tutorialActive, const Perform& perform,
                         const Gate& gate) {
    if (busy) return;
    if (swipePending_ && farther(x - startX_, y - startY_, kSwipeDistance)) {
        const int dir = swipeDirection(x - startX_, y - startY_);
        if (tutorialActive) {
            // Clearing the flag lets one touch send the gate a single swipe.
            swipePending_ = false;
            if (gate) gate(dir);
            return;
        }
        bumpArmed_ = bumpSoundAllowed(levelId_);
        // The result replaces busy, so an accepted swipe blocks the drag check below in this same
        // event.
        busy = perform ? perform({dir, true, true}) : false;
        swipePending_ = false;
        dragActive_ = true;
        // The drag is measured from the touch start. A refused swipe of 21 units is thus already
        // past the drag distance of 10, and a step without pushing follows at once.
        originX_ = startX_;
        originY_ = startY_;
    }
    if (dragActive_ && !swipePending_ && !busy && farther(x - originX_, y - originY_, kDragDistance)) {
        const int dir = swipeDirection(x - originX_, y - originY_);
        originX_ = x;
        originY_ = y;
        if (perform) perform({dir, false, false});
    }
}

void SokobanTouch::ended(bool busy) {
    // dragActive_ stays set if the finger lifts during a slide; the next began() sets
    // swipePending_, which holds drag steps back until that touch has swiped.
    if (busy) return;
    dragActive_ = false;
    swipePending_ = false;
}

bool SokobanTouch::takeBump(const MoveRequest& request) {
    // A drag step returns here without using up the armed bump.
    if (!request.fromSwipe || !bumpArmed_) return false;
    bumpArmed_ = false;
    return true;
}

void SokobanTouch::reset() {
    swipePending_ = false;
    dragActive_ = false;
    bumpArmed_ = false;
}

SokobanTutorial::SokobanTutorial(int levelId) : levelId_(levelId) {
    if (!teachesOn(levelId_)) return;
    teaching_ = true;
    view_.teaching = true;
    view_.undoButtonVisible = false;
    show(levelId_ == 1 ? kRight : kDown);
}

void SokobanTutorial::show(int direction) {
    view_.arrowDirection = direction;
    view_.fingerOnUndo = false;
}

bool SokobanTutorial::onSwipe(int direction) {
    if (!teaching_) return true;
    if (levelId_ == 1) {
        if (direction != kRight) return false;
        end();
        return true;
    }
    if (step_ < 0 || step_ >= static_cast<int>(kLevel2Swipes.size())) return false;
    const int expected = kLevel2Swipes[static_cast<std::size_t>(step_)];
    // The 0 entry waits for the undo button, so no swipe passes there.
    if (expected == 0 || direction != expected) return false;
    ++step_;
    // The first swipe down is done: the arrow gives way to the finger on the undo button, and
    // onUndo() moves the lesson to step 2.
    if (step_ == 1) {
        view_.arrowDirection = 0;
        view_.fingerOnUndo = true;
        view_.undoButtonVisible = true;
    } else if (step_ == static_cast<int>(kLevel2Swipes.size())) {
        end();
    } else {
        show(kLevel2Swipes[static_cast<std::size_t>(step_)]);
    }
    return true;
}

bool SokobanTutorial::onUndo() {
    if (!teaching_ || levelId_ != 2) return true;
    if (step_ != 1) return false;
    step_ = 2;
    show(kRight);
    return true;
}

void SokobanTutorial::end() {
    teaching_ = false;
    view_ = TutorialView{};
}

}  // namespace sokoban
