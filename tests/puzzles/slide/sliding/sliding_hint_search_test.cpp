/*
 * Checks the hint search that runs beside the wait screen, a slice per frame. `press` takes a
 * board and starts the search, the first `frame` only lets the screen appear, and later calls
 * expand a limited number of states. `frame` returns true once, when the search is over and the
 * screen has been up long enough; after that `status` and `steps` hold the result.
 */
#include "puzzles/slide/sliding/sliding_hint_search.h"

#include <gtest/gtest.h>

#include "tests/puzzles/slide/sliding/fixtures.h"

namespace sliding {
namespace {

using test::boardFromPicture;

// Solved by block 2 going down two cells and the target then going right two, which gives two
// merged steps.
const std::vector<std::string> kDownTwice = {"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"};

// Frames of a 60 Hz display, and one long enough to hold the whole wait.
constexpr float kFrame = 1.0f / 60;
constexpr float kLong = 0.1f;

// The long frame covers the minimum wait at once, so the first false can only come from the rule
// that the screen is drawn before the search starts. The final false shows that the end is
// reported a single time.
TEST(HRHintSearchTest, TheSearchWaitsAFrameAndTheWaitScreenGoesWhenItEnds) {
    const Board board = boardFromPicture(kDownTwice);
    HintSearch search;
    ASSERT_TRUE(search.press(board));
    EXPECT_TRUE(search.active());
    EXPECT_FALSE(search.frame(kLong));  // the wait screen is drawn first
    EXPECT_TRUE(search.active());
    EXPECT_TRUE(search.steps().empty());
    EXPECT_TRUE(search.frame(kLong));
    EXPECT_FALSE(search.active());
    EXPECT_EQ(search.status(), SolveStatus::Found);
    EXPECT_EQ(search.steps(), (std::vector<HintStep>{{2, kDown, 2}, {1, kRight, 2}}));
    EXPECT_FALSE(search.frame(kLong));
}

// A search done on the second frame still keeps the wait screen up for 0.1 s: six 60 Hz frames.
TEST(HRHintSearchTest, TheWaitScreenStaysATenthOfASecondEvenWhenTheSearchIsQuicker) {
    const Board board = boardFromPicture(kDownTwice);
    HintSearch search;
    ASSERT_TRUE(search.press(board));
    // Starts at 1 to count the call that returns true and so ends the loop.
    int frames = 1;
    while (!search.frame(kFrame)) ++frames;
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(search.steps(), (std::vector<HintStep>{{2, kDown, 2}, {1, kRight, 2}}));
}

// A press is accepted even when no path exists, because that is known only after searching. The
// steps stay empty in each case, and the status tells a board without a path from a search stopped
// by its limits: the capped board is solvable under the default ones.
TEST(HRHintSearchTest, NothingToPayForWhenThereIsNoPath) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        SolverLimits limits;
        SolveStatus status;
    };
    const std::vector<Case> cases = {
        {"AtGoal", {"0 0 0 0", "0 0 1 1", "0 0 0 0", "0 0 0 0"}, {}, SolveStatus::NoPath},
        {"Walled", {"0 0 2 0", "1 1 2 0", "0 0 2 0", "0 0 2 0"}, {}, SolveStatus::NoPath},
        {"Capped", kDownTwice, {200, 3}, SolveStatus::Capped},
    };
    for (const Case& c : cases) {
        const Board board = boardFromPicture(c.picture);
        HintSearch search(20'000, c.limits);
        ASSERT_TRUE(search.press(board)) << c.name;
        search.frame(kLong);
        EXPECT_TRUE(search.frame(kLong)) << c.name;
        EXPECT_EQ(search.status(), c.status) << c.name;
        EXPECT_TRUE(search.steps().empty()) << c.name;
    }
}

// The same board is first solved in one go to learn how many states it takes. With a budget of 3,
// a search of 10 states would need 10 / 3 + 1 = 4 frames after the first. Long frames keep the
// minimum wait from adding to the count.
TEST(HRHintSearchTest, ALargeSearchIsSpreadOverFramesByItsBudget) {
    const Board board = boardFromPicture({"0 0 3 0 0", "1 1 3 2 0", "0 0 0 2 0", "4 4 0 0 0", "0 0 5 5 0"});
    Solver whole(board.solverStart());
    ASSERT_EQ(whole.run(), SolveStatus::Found);
    const std::size_t budget = 3;
    HintSearch search(budget);
    ASSERT_TRUE(search.press(board));
    search.frame(kLong);
    std::size_t frames = 1;
    while (!search.frame(kLong)) ++frames;
    EXPECT_EQ(frames, whole.statesExpanded() / budget + 1);
    EXPECT_EQ(search.steps(), mergeMoves(whole.moves()));
}

// A refused press leaves the search usable, as the next press on a free board shows. The cancel
// comes before the last case, so that refusal is due to the ghosts on the board and not to a
// search still running.
TEST(HRHintSearchTest, NoSearchWhileBusyHeldRunningOrShowing) {
    Board held = boardFromPicture(kDownTwice);
    test::Finger f{held};
    ASSERT_TRUE(f.down(2));
    HintSearch search;
    EXPECT_FALSE(search.press(held));

    const Board board = boardFromPicture(kDownTwice);
    ASSERT_TRUE(search.press(board));
    EXPECT_FALSE(search.press(board));  // a second press while the wait screen is up
    search.cancel();
    EXPECT_FALSE(search.active());
    EXPECT_FALSE(search.frame(kLong));

    Board showing = boardFromPicture(kDownTwice);
    showing.showHint({{2, kDown, 2}, {1, kRight, 2}});
    EXPECT_FALSE(search.press(showing));
}

}  // namespace
}  // namespace sliding
