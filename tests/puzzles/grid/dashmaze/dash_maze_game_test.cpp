#include "puzzles/grid/dashmaze/dash_maze_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzles/grid/dashmaze/dash_fixtures.h"

namespace dashmaze {
namespace {

using test::levelFromPicture;

// A spiral solved by nine moves: hints cover moves 1-4, 5-8 and 9.
DashLevel spiral() {
    return levelFromPicture(
        {
            "0 0 0 0 0",
            "0 0 0 11 0",
            "0 0 0 0 0",
            "0 0 0 0 0",
            "1 0 0 0 0",
        },
        {kRight, kUp, kLeft, kDown, kRight, kUp, kLeft, kUp, kRight});
}

DashBoard after(const DashLevel& level, int moves) {
    DashBoard b(level);
    for (int i = 0; i < moves; ++i) b.move(level.solution[static_cast<std::size_t>(i)]);
    return b;
}

DashMazeGame started(const DashLevel& level, bool tutorial = false) {
    DashMazeGame g;
    g.load(level, tutorial);
    return g;
}

TEST(DashMazeSwipe, DirectionOfADrag) {
    struct Case {
        double dx, dy;
        int direction;
    };
    const std::vector<Case> cases = {
        {20, 0, 0},   {0, -20, 0},     {12, 16, 0},   {21, 0, kRight},   {-21, 3, kLeft},
        {0, 30, kUp}, {5, -30, kDown}, {15, 15, kUp}, {-15, -15, kDown}, {30, -29, kRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DashMazeGame::swipeDirection(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
    }
}

TEST(DashMazeSwipe, MoveSoundFollowsTheFirstStep) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<int> moves;  // the sound of the last one is checked
        DashSound sound;
    };
    const std::vector<Case> cases = {
        {"a ball moves", {"1 0 0"}, {kRight}, DashSound::Slide},
        {"blocked at once", {"1 11 0"}, {kRight}, DashSound::Bump},
        {"blocked at once after sliding to the edge", {"0 0 0", "1 0 0"}, {kRight, kRight}, DashSound::Bump},
        {"one of two balls moves", {"1 0 1"}, {kRight}, DashSound::Slide},
        {"a wall breaks at once", {"1 12 0"}, {kRight}, DashSound::None},
        {"a wall breaks later", {"1 0 12"}, {kRight}, DashSound::Slide},
    };
    for (const Case& c : cases) {
        DashMazeGame g = started(levelFromPicture(c.board));
        DashPlay p;
        for (int d : c.moves) p = g.swipe(d);
        EXPECT_EQ(p.sound, c.sound) << c.name;
    }
}

TEST(DashMazeSwipe, TapMovesNothing) {
    DashMazeGame g = started(levelFromPicture({"1 0"}));
    DashPlay p = g.swipe(0);
    EXPECT_TRUE(p.move.events.empty());
    EXPECT_EQ(p.sound, DashSound::None);
    EXPECT_EQ(g.board(), DashBoard(g.level()));
}

TEST(DashMazeEnd, SolvedOnceThenEverythingIsRefused) {
    DashMazeGame g = started(levelFromPicture({"1 0 0"}, {kRight}));
    EXPECT_EQ(g.swipe(kRight).outcome, DashOutcome::Solved);
    EXPECT_TRUE(g.over());
    const DashBoard won = g.board();
    EXPECT_EQ(g.swipe(kLeft).outcome, DashOutcome::None);
    EXPECT_FALSE(g.hintAvailable());
    EXPECT_FALSE(g.useHint().given);
    EXPECT_FALSE(g.reset());
    EXPECT_EQ(g.board(), won);
}

TEST(DashMazeEnd, StuckOnlyAfterAStopThatTestsTheEnd) {
    // The lock stops the ball without the end test; the next bump against the edge runs it.
    DashMazeGame g = started(levelFromPicture({"1 42 0"}));
    EXPECT_EQ(g.swipe(kRight).outcome, DashOutcome::None);
    EXPECT_EQ(g.swipe(kLeft).outcome, DashOutcome::Stuck);
    DashMazeGame open = started(levelFromPicture({"0 0 0", "1 0 11"}));
    EXPECT_EQ(open.swipe(kRight).outcome, DashOutcome::None);  // up is still open
    DashMazeGame closed = started(levelFromPicture({"1 0 11 0"}));
    EXPECT_EQ(closed.swipe(kRight).outcome, DashOutcome::Stuck);
}

TEST(DashMazeEnd, TheEndTestWaitsForTheLastBallToStop) {
    // Ball 0 stops at once against the obstacle while ball 1 has yet to set off; ball 1 then stops
    // in front of a turn tile entered against its arrow: no end test this swipe, the next one runs it.
    DashMazeGame g = started(levelFromPicture({"1 11 1 0 23"}));
    EXPECT_EQ(g.swipe(kRight).outcome, DashOutcome::None);
    EXPECT_EQ(g.swipe(kLeft).outcome, DashOutcome::Stuck);
    // Both balls blocked at once, ball 0 against the edge: nothing can move, stuck at once.
    DashMazeGame blocked = started(levelFromPicture({"1 11 1 23"}));
    EXPECT_EQ(blocked.swipe(kLeft).outcome, DashOutcome::Stuck);
}

TEST(DashMazeEnd, SolvedWhenTheLastBallStopsWithoutTheEndTest) {
    // Ball 1 stops at once against the obstacle while ball 0 still slides to the inert cell.
    DashMazeGame g = started(levelFromPicture({"1 11 11 11", "1 0 0 7"}));
    DashPlay p = g.swipe(kRight);
    EXPECT_EQ(p.outcome, DashOutcome::Solved);
}

TEST(DashMazeEnd, EmptyLevelNeverWins) {
    DashMazeGame g = started(DashLevel{});
    for (int d = kUp; d <= kRight; ++d) EXPECT_EQ(g.swipe(d).outcome, DashOutcome::None);
    EXPECT_FALSE(g.over());
    EXPECT_FALSE(g.hintAvailable());
}

TEST(DashMazeHint, WindowsOfFourMovesFromTheRightPosition) {
    const DashLevel level = spiral();
    struct Case {
        const char* name;
        std::vector<char> actions;  // h hint, s swipe down (off the solution), r reset, t tap
        bool lastResetFirst;
        int startMoves;  // solution moves behind the last hint's start board
        int endMoves;    // solution moves behind the board at the end
    };
    const std::vector<Case> cases = {
        {"first hint without a swipe", {'h'}, false, 0, 4},
        {"a swipe, then a hint", {'s', 'h'}, true, 0, 4},
        {"hint, hint", {'h', 'h'}, false, 4, 8},
        {"hint, swipe, hint", {'h', 's', 'h'}, true, 4, 8},
        {"hint, tap, swipe, hint", {'h', 't', 's', 'h'}, true, 4, 8},
        {"hint, hint, swipe, hint finishes", {'h', 'h', 's', 'h'}, true, 8, 9},
    };
    for (const Case& c : cases) {
        DashMazeGame g = started(level);
        DashHint last;
        for (char a : c.actions) {
            if (a == 'h') {
                ASSERT_TRUE(g.hintAvailable()) << c.name;
                last = g.useHint();
                ASSERT_TRUE(last.given) << c.name;
                for (const DashPlay& p : last.moves) EXPECT_EQ(p.sound, DashSound::None) << c.name;
            } else if (a == 's') {
                g.swipe(kDown);
            } else if (a == 't') {
                g.swipe(0);
            } else {
                g.reset();
            }
        }
        EXPECT_EQ(last.resetFirst, c.lastResetFirst) << c.name;
        EXPECT_EQ(last.start, after(level, c.startMoves)) << c.name;
        EXPECT_EQ(g.board(), after(level, c.endMoves)) << c.name;
        EXPECT_EQ(g.over(), c.endMoves == 9) << c.name;
        if (c.endMoves == 9) {
            EXPECT_EQ(last.moves.back().outcome, DashOutcome::Solved) << c.name;
        }
    }
}

TEST(DashMazeHint, ResetReturnsToTheHintPositionOrTheStart) {
    const DashLevel level = spiral();
    DashMazeGame plain = started(level);
    plain.swipe(kRight);
    plain.swipe(kUp);
    EXPECT_TRUE(plain.reset());
    EXPECT_EQ(plain.board(), DashBoard(level));

    DashMazeGame hinted = started(level);
    hinted.useHint();
    hinted.swipe(kRight);  // takes the snapshot, then moves
    hinted.swipe(kDown);
    EXPECT_TRUE(hinted.reset());
    EXPECT_EQ(hinted.board(), after(level, 4));
    EXPECT_EQ(hinted.nextHintMove(), 4);  // the reset keeps the hint position

    DashMazeGame untouched = started(level);
    untouched.useHint();
    EXPECT_TRUE(untouched.reset());  // the reset takes the pending snapshot: nothing changes
    EXPECT_EQ(untouched.board(), after(level, 4));
}

TEST(DashMazeHint, ResetRestoresTheExitBlockOfTheSnapshot) {
    // The hint's four moves leave the ball on an exit portal; after a reset to that position the
    // ball still cannot go back through it, as the rest of the stored solution expects.
    DashLevel level =
        levelFromPicture({"0 0 0 0 0", "1 31 0 31 11"}, {kDown, kDown, kDown, kRight, kUp, kLeft});
    DashMazeGame g = started(level);
    g.useHint();
    const int exit = g.board().cellIndex(3, 0);
    ASSERT_EQ(g.board().balls(), std::vector<int>{exit});
    g.swipe(kUp);
    EXPECT_TRUE(g.reset());
    EXPECT_EQ(g.board().balls(), std::vector<int>{exit});
    EXPECT_EQ(g.board().blockedDirection(exit), kLeft);
    EXPECT_EQ(g.swipe(kLeft).sound, DashSound::Bump);
}

TEST(DashMazeHint, NothingToReplayIsNotCharged) {
    DashMazeGame none = started(levelFromPicture({"1 0 0"}));
    EXPECT_FALSE(none.hintAvailable());
    EXPECT_FALSE(none.useHint().given);

    // A stored solution that does not finish the level runs out after its moves.
    DashMazeGame shortSolution = started(levelFromPicture({"1 0 11 0"}, {kRight}));
    EXPECT_TRUE(shortSolution.useHint().given);
    EXPECT_FALSE(shortSolution.hintAvailable());
    EXPECT_FALSE(shortSolution.useHint().given);
}

TEST(DashMazeHint, TwoMoveSolutionIsFinishedByTheFirstHint) {
    DashMazeGame g = started(levelFromPicture({"-1 0", "1 0"}, {kRight, kUp}));
    DashHint h = g.useHint();
    ASSERT_EQ(h.moves.size(), 2u);
    EXPECT_EQ(h.moves[1].outcome, DashOutcome::Solved);
    EXPECT_TRUE(g.over());
}

TEST(DashMazeLoad, EveryCountStartsAfreshForANewLevel) {
    // The first level has two keys and a hint in progress; the second has one key and one lock.
    DashMazeGame g = started(levelFromPicture({"0 0 0 0", "1 41 41 0"}, {kRight, kUp, kLeft}));
    g.useHint();
    g.swipe(kDown);
    g.load(levelFromPicture({"1 41 11 42"}, {kRight}), false);
    EXPECT_EQ(g.nextHintMove(), 0);
    EXPECT_EQ(g.board().keyCount(), 1);
    g.swipe(kRight);  // takes the only key: the lock opens
    EXPECT_EQ(g.board().code(3), kEmpty);
    EXPECT_TRUE(g.reset());  // no snapshot carried over: back to this level's start
    EXPECT_EQ(g.board(), DashBoard(g.level()));
    DashHint h = g.useHint();
    EXPECT_FALSE(h.resetFirst);
    EXPECT_EQ(h.start, DashBoard(g.level()));
    ASSERT_EQ(h.moves.size(), 1u);
    EXPECT_EQ(g.board().code(3), kEmpty);
}

TEST(DashMazeTutorial, OnlyTheExpectedSwipeMoves) {
    DashLevel level = levelFromPicture({"0 0 0", "1 0 0"}, {kRight, kUp, kLeft});
    DashMazeGame g = started(level, true);
    struct Step {
        int swipe;
        bool dropped;
        int stepAfter;
        bool ended;
    };
    const std::vector<Step> steps = {
        {kDown, true, 0, false}, {kRight, false, 1, false}, {kLeft, true, 1, false},
        {kUp, false, 2, false},  {kLeft, false, 3, true},
    };
    for (const Step& s : steps) {
        DashPlay p = g.swipe(s.swipe);
        EXPECT_EQ(p.dropped, s.dropped) << s.swipe;
        if (s.dropped) {
            EXPECT_EQ(p.sound, DashSound::Bump);
            EXPECT_TRUE(p.move.events.empty());
        }
        EXPECT_EQ(p.teachingEnded, s.ended);
        EXPECT_EQ(g.teachingStepIndex(), s.stepAfter);
    }
    EXPECT_FALSE(g.teaching());
    EXPECT_TRUE(g.over());
}

TEST(DashMazeTutorial, SkipAcceptsEveryDirection) {
    DashMazeGame g = started(levelFromPicture({"0 0 0", "1 0 0"}), true);
    EXPECT_TRUE(g.swipe(kUp).dropped);
    g.skipTeaching();
    EXPECT_FALSE(g.swipe(kUp).dropped);
}

TEST(DashMazeTutorial, OneStepPerSwipeWithTwoBalls) {
    DashMazeGame g = started(levelFromPicture({"0 0 0", "1 0 0", "1 0 0"}), true);
    EXPECT_FALSE(g.swipe(kRight).dropped);
    EXPECT_EQ(g.teachingStepIndex(), 1);
    EXPECT_EQ(g.board().balls().size(), 2u);
    EXPECT_EQ(g.board().code(g.board().cellIndex(2, 0)), kPainted);
    EXPECT_EQ(g.board().code(g.board().cellIndex(2, 1)), kPainted);
}

TEST(DashMazeTutorial, NoHintAndResetStartsTheStepsAgain) {
    DashMazeGame g = started(levelFromPicture({"0 0 0", "1 0 0"}, {kRight, kUp, kLeft}), true);
    EXPECT_FALSE(g.hintAvailable());
    EXPECT_FALSE(g.useHint().given);
    g.swipe(kRight);
    EXPECT_TRUE(g.reset());
    EXPECT_EQ(g.teachingStepIndex(), 0);
    EXPECT_FALSE(g.swipe(kRight).dropped);
    g.skipTeaching();
    EXPECT_TRUE(g.hintAvailable());
}

TEST(DashMazeTutorial, StepTable) {
    const std::vector<int> directions = {kRight, kUp, kLeft};
    const std::vector<int> rotations = {90, 0, 270};
    for (int i = 0; i < 3; ++i) {
        const DashTeachingStep* s = DashMazeGame::teachingStep(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->direction, directions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(s->arrowRotation, rotations[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(DashMazeGame::teachingStep(3), nullptr);
    EXPECT_EQ(DashMazeGame::teachingStep(-1), nullptr);
}

}  // namespace
}  // namespace dashmaze
