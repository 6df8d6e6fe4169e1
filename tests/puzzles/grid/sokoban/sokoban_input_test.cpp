/*
 * Checks how touches become move requests and how the tutorial filters swipes and undos. A touch
 * starts with began, each moved call may send requests through the perform callback or a direction
 * to the gate callback, and ended closes the drag. The caller passes in whether the layer is busy
 * and whether the tutorial gate is on, so the tests can play both without a real layer. The
 * tutorial is tested separately as a sequence of steps that advances only on the awaited swipe or
 * undo.
 */
#include "puzzles/grid/sokoban/sokoban_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "puzzles/grid/sokoban/sokoban_board.h"
#include "puzzles/grid/sokoban/sokoban_level.h"
#include "tests/puzzles/grid/sokoban/sokoban_fixtures.h"

namespace sokoban {
namespace {

// Records the requests; `busyAfter` says whether each one leaves the layer busy.
struct Recorder {
    std::vector<MoveRequest> requests;
    // Directions sent to the tutorial gate, kept apart from the requests so a test can tell which
    // way a swipe went.
    std::vector<int> gated;
    bool busyAfter = false;

    SokobanTouch::Perform perform() {
        // The callback writes into this recorder, which must outlive the call. Its return value
        // tells the touch code whether a move is now running.
        return [this](const MoveRequest& r) {
            requests.push_back(r);
            return busyAfter;
        };
    }
    SokobanTouch::Gate gate() {
        return [this](int d) { gated.push_back(d); };
    }
};

// The swipe itself sends a request with both flags set, and the drag rule one with both clear. At
// 20 units nothing is sent, at 21 both are. In the last case each axis moves only 15, yet the
// swipe counts, so the limit is not applied to one axis alone; the tie between the axes goes to
// vertical.
TEST(SokobanTouch, SwipeNeedsMoreThanTwentyUnits) {
    struct Case {
        float x, y;
        std::vector<MoveRequest> requests;
    };
    // A refused first move (not busy) lets the drag rule act in the same event.
    std::vector<Case> cases = {
        {20, 0, {}},
        {21, 0, {{kRight, true, true}, {kRight, false, false}}},
        {-15, 15, {{kUp, true, true}, {kUp, false, false}}},
    };
    for (const Case& c : cases) {
        SokobanTouch touch(5);
        Recorder rec;
        ASSERT_TRUE(touch.began(0, 0, false));
        touch.moved(c.x, c.y, false, false, rec.perform(), rec.gate());
        EXPECT_EQ(rec.requests, c.requests) << c.x << "," << c.y;
    }
}

// A touch cannot start while the layer is busy, and one that has already started sends nothing
// during a busy event, however far it moves.
TEST(SokobanTouch, BusyLayerTakesNoTouch) {
    SokobanTouch touch(5);
    Recorder rec;
    EXPECT_FALSE(touch.began(0, 0, true));
    ASSERT_TRUE(touch.began(0, 0, false));
    touch.moved(50, 0, true, false, rec.perform(), rec.gate());
    EXPECT_TRUE(rec.requests.empty());
}

TEST(SokobanTouch, DragContinuesAfterEachMoveEnds) {
    SokobanTouch touch(5);
    Recorder rec;
    // A busy answer after each request keeps the drag rule from acting in the same event, so every
    // step below adds at most one request.
    rec.busyAfter = true;
    touch.began(0, 0, false);
    touch.moved(25, 0, false, false, rec.perform(), rec.gate());  // swipe right; layer now busy
    ASSERT_EQ(rec.requests.size(), 1u);
    touch.moved(35, 0, true, false, rec.perform(), rec.gate());  // still moving: ignored
    EXPECT_EQ(rec.requests.size(), 1u);
    // The busy event before this one did not shift the origin, so the distance is 30 across and 12
    // up, and the larger side gives right. This drag step then makes (30, 12) the new origin.
    touch.moved(30, 12, false, false, rec.perform(), rec.gate());  // 30,12 from the origin (0,0)
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(rec.requests[1], (MoveRequest{kRight, false, false}));
    touch.moved(30, 23, false, false, rec.perform(), rec.gate());  // 11 up from the new origin
    ASSERT_EQ(rec.requests.size(), 3u);
    EXPECT_EQ(rec.requests[2], (MoveRequest{kUp, false, false}));
    touch.moved(30, 30, false, false, rec.perform(), rec.gate());  // only 7 more: nothing
    EXPECT_EQ(rec.requests.size(), 3u);
    touch.ended(false);
    EXPECT_FALSE(touch.dragActive());
    // After ended the finger's position no longer matters, even though this point is far from the
    // last origin.
    touch.moved(90, 90, false, false, rec.perform(), rec.gate());
    EXPECT_EQ(rec.requests.size(), 3u);
}

// The bump may be taken once per swipe: a second take gives false, and the next swipe makes it
// available again. On a level that allows the sound the four answers are true, false, true, false;
// elsewhere all are false. The expected value comes from bumpSoundAllowed, so the test follows
// that rule instead of listing the levels again.
TEST(SokobanTouch, BumpOncePerSwipeAndNeverOnTutorialLevels) {
    for (int levelId : {1, 2, 3, 10001}) {
        SokobanTouch touch(levelId);
        Recorder rec;
        std::vector<bool> bumps;
        for (int swipe = 0; swipe < 2; ++swipe) {
            touch.began(0, 0, false);
            touch.moved(0, 30, false, false, rec.perform(), rec.gate());
            bumps.push_back(touch.takeBump({kUp, true, true}));
            bumps.push_back(touch.takeBump({kUp, true, true}));
            touch.ended(false);
        }
        const bool on = bumpSoundAllowed(levelId);
        EXPECT_EQ(bumps, (std::vector<bool>{on, false, on, false})) << levelId;
        EXPECT_FALSE(touch.takeBump({kUp, false, false}));
    }
}

// With the gate on, the swipe goes to the gate callback and not to perform. The second event is 90
// units from the start but sends nothing, because this touch has used its one swipe and no drag
// was begun.
TEST(SokobanTouch, TutorialGateTakesOneSwipeAndNoDrag) {
    SokobanTouch touch(1);
    Recorder rec;
    touch.began(0, 0, false);
    touch.moved(0, -30, false, true, rec.perform(), rec.gate());
    touch.moved(0, -90, false, true, rec.perform(), rec.gate());
    EXPECT_EQ(rec.gated, (std::vector<int>{kDown}));
    EXPECT_TRUE(rec.requests.empty());
    EXPECT_FALSE(touch.dragActive());
}

// On other levels the tutorial must not get in the way: a true answer lets the swipe or undo
// through, and the view stays at its default.
TEST(SokobanTutorial, OnlyLevelsOneAndTwoTeach) {
    for (int id : {0, 3, 10001}) {
        SokobanTutorial t(id);
        EXPECT_FALSE(t.active());
        EXPECT_TRUE(t.onSwipe(kLeft));
        EXPECT_TRUE(t.onUndo());
        EXPECT_EQ(t.view(), TutorialView{});
    }
}

TEST(SokobanTutorial, LevelOneWaitsForARightSwipe) {
    SokobanTutorial t(1);
    EXPECT_EQ(t.view(), (TutorialView{true, kRight, false, false}));
    // A wrong swipe is refused and leaves the tutorial waiting at the same step.
    for (int d : {kUp, kDown, kLeft}) EXPECT_FALSE(t.onSwipe(d));
    EXPECT_TRUE(t.active());
    EXPECT_TRUE(t.onUndo());  // level 1 never gates the undo
    EXPECT_TRUE(t.onSwipe(kRight));
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.view(), TutorialView{});
}

TEST(SokobanTutorial, LevelTwoSequence) {
    SokobanTutorial t(2);
    EXPECT_EQ(t.view(), (TutorialView{true, kDown, false, false}));
    EXPECT_FALSE(t.onUndo());  // before the first down: only the click
    EXPECT_FALSE(t.onSwipe(kRight));
    EXPECT_TRUE(t.onSwipe(kDown));
    // An arrow direction of 0 means no arrow, as the four directions are numbered from 1.
    EXPECT_EQ(t.view(), (TutorialView{true, 0, true, true}));
    for (int d : {kUp, kDown, kLeft, kRight}) EXPECT_FALSE(t.onSwipe(d));  // the undo is awaited
    EXPECT_TRUE(t.onUndo());
    EXPECT_EQ(t.step(), 2);
    EXPECT_EQ(t.view(), (TutorialView{true, kRight, false, true}));
    // The undo is accepted only at the step that awaits it; one step later it is gated again.
    EXPECT_FALSE(t.onUndo());
    struct Step {
        // The swipe awaited at this step, and below it the arrow shown once that swipe is
        // accepted, which is the swipe of the next row.
        int swipe;
        int shows;
    };
    for (Step s :
         std::vector<Step>{{kRight, kDown}, {kDown, kLeft}, {kLeft, kUp}, {kUp, kLeft}, {kLeft, kDown}}) {
        // The opposite swipe is tried first to show that a refusal does not advance the sequence:
        // the right swipe must still be accepted straight after it.
        EXPECT_FALSE(t.onSwipe(reverseDirection(s.swipe)));
        EXPECT_TRUE(t.onSwipe(s.swipe));
        EXPECT_EQ(t.view().arrowDirection, s.shows);
    }
    // The loop takes steps 2 to 6, so this is step 7, and accepting it moves the count to 8 and
    // ends the tutorial.
    EXPECT_TRUE(t.onSwipe(kDown));
    EXPECT_FALSE(t.active());
    EXPECT_EQ(t.step(), 8);
    EXPECT_EQ(t.view(), TutorialView{});
}

TEST(SokobanTutorial, SkipEndsTheGates) {
    SokobanTutorial t(2);
    // Ended at the first step, where only a down swipe would pass and undo is refused, so the two
    // accepted calls below show that both gates are lifted.
    t.end();
    EXPECT_FALSE(t.active());
    EXPECT_TRUE(t.view().undoButtonVisible);
    EXPECT_TRUE(t.onSwipe(kUp));
    EXPECT_TRUE(t.onUndo());
}

}  // namespace
}  // namespace sokoban
