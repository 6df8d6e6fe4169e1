#include "puzzles/slide/sliding/sliding_hint_search.h"

#include <gtest/gtest.h>

#include "tests/puzzles/slide/sliding/fixtures.h"

namespace sliding {
namespace {

using test::boardFromPicture;

const std::vector<std::string> kDownTwice = {"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"};

TEST(HRHintSearchTest, TheSearchWaitsAFrameAndTheWaitScreenGoesWhenItEnds) {
    const Board board = boardFromPicture(kDownTwice);
    HintSearch search;
    ASSERT_TRUE(search.press(board));
    EXPECT_TRUE(search.active());
    EXPECT_FALSE(search.frame());  // the wait screen is drawn first
    EXPECT_TRUE(search.active());
    EXPECT_TRUE(search.steps().empty());
    EXPECT_TRUE(search.frame());
    EXPECT_FALSE(search.active());
    EXPECT_EQ(search.status(), SolveStatus::Found);
    EXPECT_EQ(search.steps(), (std::vector<HintStep>{{2, kDown, 2}, {1, kRight, 2}}));
    EXPECT_FALSE(search.frame());
}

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
        search.frame();
        EXPECT_TRUE(search.frame()) << c.name;
        EXPECT_EQ(search.status(), c.status) << c.name;
        EXPECT_TRUE(search.steps().empty()) << c.name;
    }
}

TEST(HRHintSearchTest, ALargeSearchIsSpreadOverFramesByItsBudget) {
    const Board board = boardFromPicture({"0 0 3 0 0", "1 1 3 2 0", "0 0 0 2 0", "4 4 0 0 0", "0 0 5 5 0"});
    Solver whole(board.solverStart());
    ASSERT_EQ(whole.run(), SolveStatus::Found);
    const std::size_t budget = 3;
    HintSearch search(budget);
    ASSERT_TRUE(search.press(board));
    search.frame();
    std::size_t frames = 1;
    while (!search.frame()) ++frames;
    EXPECT_EQ(frames, whole.statesExpanded() / budget + 1);
    EXPECT_EQ(search.steps(), mergeMoves(whole.moves()));
}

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
    EXPECT_FALSE(search.frame());

    Board showing = boardFromPicture(kDownTwice);
    showing.showHint({{2, kDown, 2}, {1, kRight, 2}});
    EXPECT_FALSE(search.press(showing));
}

}  // namespace
}  // namespace sliding
