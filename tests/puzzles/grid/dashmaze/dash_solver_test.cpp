/*
 * Checks the solver on small boards written as text pictures. Solvable boards must give a move
 * list of the expected length that wins when replayed on the start board; the others must give no
 * list, either because no win exists or because the position cap is too low.
 */
#include "puzzles/grid/dashmaze/dash_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzles/grid/dashmaze/dash_fixtures.h"

namespace dashmaze {
namespace {

using test::levelFromPicture;

TEST(DashSolver, ShortestSolutionsReplayToTheWin) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::size_t length;
    };
    // A solved board yields an empty list, which is still a value and not a failure. For 1 12 0
    // the first swipe breaks the wall and the second slides through, hence 2.
    const std::vector<Case> cases = {
        {"already solved", {"1 11"}, 0},
        {"one slide", {"1 0 0"}, 1},
        {"around a corner", {"-1 0", "1 0"}, 2},
        {"a wall costs a swipe to break", {"1 12 0"}, 2},
        {"a key opens the way", {"0 0 0", "1 42 41"}, 4},
        {"two balls", {"1 0 0", "0 0 1"}, 2},
    };
    for (const Case& c : cases) {
        DashBoard start(levelFromPicture(c.board));
        auto moves = solveDash(start);
        ASSERT_TRUE(moves.has_value()) << c.name;
        EXPECT_EQ(moves->size(), c.length) << c.name;
        // The replay changes start itself, so solved() below judges the position the moves lead
        // to.
        for (int d : *moves) start.move(d);
        EXPECT_TRUE(start.solved()) << c.name;
    }
}

TEST(DashSolver, NoSolution) {
    EXPECT_FALSE(solveDash(DashBoard(levelFromPicture({"0 1 0"}))).has_value());
    EXPECT_FALSE(solveDash(DashBoard(levelFromPicture({"1 42 0"}))).has_value());  // no key
    EXPECT_FALSE(solveDash(DashBoard(DashLevel{})).has_value());
    // An open 6 x 6 board needs more positions than the cap allows.
    std::vector<std::string> open(6, "0 0 0 0 0 0");
    open[5] = "1 0 0 0 0 0";
    EXPECT_FALSE(solveDash(DashBoard(levelFromPicture(open)), 3).has_value());
}

}  // namespace
}  // namespace dashmaze
