#include "puzzles/slide/sliding/sliding_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/puzzles/slide/sliding/fixtures.h"
#include "tests/puzzles/slide/sliding/oracle.h"

namespace sliding {
namespace {

using test::boardFromPicture;

SolverStart startOf(const std::vector<std::string>& picture) {
    return boardFromPicture(picture).solverStart();
}

// Target in row 2 behind two vertical blocks: block 2 leaves the row one cell up, block 3 one down.
const std::vector<std::string> kEitherWay = {
    "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 2 0 0 0", "1 1 2 3 0 0", "0 0 0 3 0 0", "0 0 0 0 0 0",
};

TEST(HRSolverTest, KeepsTheFirstShortestPathInExpansionOrder) {
    Solver s(startOf(kEitherWay));
    ASSERT_EQ(s.run(), SolveStatus::Found);
    // Of the six-move solutions the one kept is the first in expansion order: block 2 before
    // block 3, and the target's step into the freed cell before block 3's move.
    EXPECT_EQ(s.moves(),
              (std::vector<Move>{{2, kUp}, {1, kRight}, {3, kDown}, {1, kRight}, {1, kRight}, {1, kRight}}));
    EXPECT_EQ(s.moves(), *test::oracleSolve(startOf(kEitherWay)));
}

TEST(HRSolverTest, MovesDownTwoThenTheTarget) {
    Solver s(startOf({"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"}));
    ASSERT_EQ(s.run(), SolveStatus::Found);
    const std::vector<HintStep> steps = mergeMoves(s.moves());
    EXPECT_EQ(steps, (std::vector<HintStep>{{2, kDown, 2}, {1, kRight, 2}}));
    Board board = boardFromPicture({"0 0 2 0", "1 1 2 0", "0 0 0 0", "0 0 0 0"});
    board.showHint(steps);
    EXPECT_EQ(board.ghosts().front(), (Ghost{2, 0, 2, kDown}));
}

TEST(HRSolverTest, MergingJoinsRunsOfOneBlock) {
    struct Case {
        std::vector<Move> moves;
        std::vector<HintStep> steps;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{{1, kRight}}, {{1, kRight, 1}}},
        {{{3, kLeft}, {3, kLeft}, {2, kUp}, {3, kRight}, {1, kRight}},
         {{3, kLeft, 2}, {2, kUp, 1}, {3, kRight, 1}, {1, kRight, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(mergeMoves(c.moves), c.steps);
}

TEST(HRSolverTest, NoHintWhenThereIsNothingToFind) {
    struct Case {
        const char* name;
        SolverStart start;
        SolverLimits limits;
        SolveStatus status;
    };
    SolverStart overlap = startOf(kEitherWay);
    overlap.blocks[1].row = 2;
    overlap.blocks[1].column = 1;
    const std::vector<Case> cases = {
        {"AtGoal", startOf({"0 0 0 0", "0 0 1 1", "0 0 0 0", "0 0 0 0"}), {}, SolveStatus::NoPath},
        // The vertical block spans the whole column: the target can never pass.
        {"Walled", startOf({"0 0 2 0", "1 1 2 0", "0 0 2 0", "0 0 2 0"}), {}, SolveStatus::NoPath},
        {"DepthLimit", startOf(kEitherWay), {5, 1000}, SolveStatus::NoPath},
        {"StateCap", startOf(kEitherWay), {200, 4}, SolveStatus::Capped},
        {"Overlap", overlap, {}, SolveStatus::NoPath},
        {"Empty", Board().solverStart(), {}, SolveStatus::NoPath},
    };
    for (const Case& c : cases) {
        Solver s(c.start, c.limits);
        EXPECT_EQ(s.run(), c.status) << c.name;
        EXPECT_TRUE(s.moves().empty()) << c.name;
        EXPECT_LE(s.statesStored(), std::max<std::size_t>(c.limits.maxStates, 1)) << c.name;
    }
}

TEST(HRSolverTest, TheDepthLimitBoundsTheMovesOfASolution) {
    // A state at the limit's depth is not tested for the goal: a six-move solution needs limit 7.
    Solver atSix(startOf(kEitherWay), {6, 1000});
    EXPECT_EQ(atSix.run(), SolveStatus::NoPath);
    Solver atSeven(startOf(kEitherWay), {7, 1000});
    EXPECT_EQ(atSeven.run(), SolveStatus::Found);
}

TEST(HRSolverTest, ResumingInSmallBudgetsGivesTheSameResult) {
    const SolverStart start = startOf({"0 0 3 0 0", "1 1 3 2 0", "0 0 0 2 0", "4 4 0 0 0", "0 0 5 5 0"});
    Solver whole(start);
    ASSERT_EQ(whole.run(), SolveStatus::Found);
    Solver parts(start);
    int calls = 0;
    while (parts.run(1) == SolveStatus::Running) ++calls;
    EXPECT_EQ(parts.status(), SolveStatus::Found);
    EXPECT_EQ(parts.moves(), whole.moves());
    EXPECT_EQ(static_cast<std::size_t>(calls), whole.statesExpanded());
}

TEST(HRSolverTest, CountsReachableStates) {
    // Target in row 3 (three places), vertical block in column 3 (three places), one clash.
    const SolverStart start = startOf({"1 1 0 0", "0 0 0 0", "0 0 0 2", "0 0 0 2"});
    EXPECT_EQ(Solver::countReachable(start, 1000), 8u);
    EXPECT_EQ(Solver::countReachable(start, 5), 5u);
}

// Random boards: a target and up to a dozen blocks dropped where they fit.
std::vector<std::string> randomPicture(std::mt19937& rng, int n) {
    std::vector<std::vector<int>> g(static_cast<std::size_t>(n),
                                    std::vector<int>(static_cast<std::size_t>(n), 0));
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int targetRow = pick(0, n - 1);
    const int targetColumn = pick(0, n - 3);
    g[static_cast<std::size_t>(targetRow)][static_cast<std::size_t>(targetColumn)] = 1;
    g[static_cast<std::size_t>(targetRow)][static_cast<std::size_t>(targetColumn + 1)] = 1;
    int id = 2;
    const int tries = pick(4, 24);
    for (int t = 0; t < tries; ++t) {
        const bool vertical = pick(0, 1) == 1;
        const int length = pick(2, 3);
        const int fixed = pick(0, n - 1);
        const int pos = pick(0, n - length);
        bool fits = true;
        for (int k = 0; k < length; ++k) {
            const int r = vertical ? pos + k : fixed;
            const int c = vertical ? fixed : pos + k;
            fits = fits && g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0;
        }
        // A horizontal block in the target's row would wall it in for good; keep such boards rare.
        if (!fits || (!vertical && fixed == targetRow && pick(0, 3) != 0)) continue;
        for (int k = 0; k < length; ++k) {
            const int r = vertical ? pos + k : fixed;
            const int c = vertical ? fixed : pos + k;
            g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = id;
        }
        ++id;
    }
    std::vector<std::string> picture;
    for (int r = n - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < n; ++c)
            line += std::to_string(g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) + " ";
        picture.push_back(line);
    }
    return picture;
}

TEST(HRSolverTest, MatchesTheReferenceSearchOnRandomBoards) {
    std::mt19937 rng(900);
    int found = 0;
    int checked = 0;
    for (int k = 0; k < 400; ++k) {
        const int n = 4 + k % 3;
        const std::vector<std::string> picture = randomPicture(rng, n);
        const SolverStart start = startOf(picture);
        ASSERT_EQ(start.n, n);
        if (Solver::countReachable(start, 20001) > 20000) continue;  // keeps the reference search quick
        ++checked;
        Solver s(start);
        const SolveStatus status = s.run();
        const auto expected = test::oracleSolve(start);
        ASSERT_EQ(status == SolveStatus::Found, expected.has_value()) << ::testing::PrintToString(picture);
        if (!expected) continue;
        ++found;
        ASSERT_EQ(s.moves(), *expected) << ::testing::PrintToString(picture);
        Board board = boardFromPicture(picture);
        EXPECT_TRUE(test::replaySteps(board, mergeMoves(s.moves()))) << ::testing::PrintToString(picture);
    }
    // The random boards must exercise both outcomes to mean anything.
    EXPECT_GT(found, 50);
    EXPECT_GT(checked - found, 5);
}

}  // namespace
}  // namespace sliding
