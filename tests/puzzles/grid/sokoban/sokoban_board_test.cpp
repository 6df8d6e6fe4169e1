/*
 * Checks the board's rules by building a board from a text picture, applying moves or undos, and
 * drawing the board back as a picture to compare with the expected one. Results are also compared
 * as whole values, so an unexpected flag, box index or sound fails a test as surely as a wrong
 * position. Positions are written row first, with row 0 at the bottom of the picture, so moving up
 * raises the row. The later tests cover the end of a level, where a won board refuses further
 * moves and undos, and the replay of stored solutions.
 */
#include "puzzles/grid/sokoban/sokoban_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/puzzles/grid/sokoban/sokoban_fixtures.h"

namespace sokoban {
namespace {

using test::levelFromPicture;

// The board drawn back as a picture (top row first), player on a goal as '+', box on a goal '*'.
std::vector<std::string> picture(const SokobanBoard& b) {
    std::vector<std::string> out;
    // Row 0 is the bottom row, so the walk goes from the highest row down to give the top line
    // first, the order that levelFromPicture reads.
    for (int r = b.rows() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < b.cols(); ++c) {
            // A player or box standing on a goal hides it in cell(), which then reports only
            // kPlayer or kBox. The goal list is searched so that '+' and '*' can still be told
            // from '@' and '$'.
            bool goal = false;
            for (const SokobanPiece& g : b.goals()) goal = goal || (g.row == r && g.col == c);
            switch (b.cell(r, c)) {
                case kWall:
                    line += '#';
                    break;
                case kFloor:
                    line += ' ';
                    break;
                case kGoal:
                    line += '.';
                    break;
                case kPlayer:
                    line += goal ? '+' : '@';
                    break;
                case kBox:
                    line += goal ? '*' : '$';
                    break;
                default:
                    line += 'x';
                    break;
            }
        }
        out.push_back(line);
    }
    return out;
}

// The '*' cell must come out as two pieces, a box and a goal at the same place. The picture has
// four lines, so its second line is board row 2, and the '*' in column 3 becomes box {2, 3} and
// goal {2, 3}. The third value of a piece is its goal count, 1 for the box that starts on a goal.
TEST(SokobanBoard, BuildSplitsBoxOnGoal) {
    SokobanBoard b(levelFromPicture({"#####", "#@$*#", "#.  #", "#####"}));
    EXPECT_TRUE(b.hasPlayer());
    EXPECT_EQ(b.player(), (SokobanPiece{2, 1, 0}));
    // Boxes and goals in creation order: rows from 0 upward.
    EXPECT_EQ(b.boxes(), (std::vector<SokobanPiece>{{2, 2, 0}, {2, 3, 1}}));
    EXPECT_EQ(b.goals(), (std::vector<SokobanPiece>{{1, 1, 0}, {2, 3, 0}}));
    EXPECT_EQ(b.cell(2, 3), kBox);
    // Coordinates outside the board read as void, so a caller may look past the edge without a
    // range check.
    EXPECT_EQ(b.cell(9, 9), kVoid);
    EXPECT_FALSE(b.isSolved());
}

// Each case makes one move on a fresh board. The expected result holds, in order, whether the move
// was accepted, the direction asked for, the index of the pushed box or -1, whether that box left
// a goal, whether it reached one, and the sound. A refused move still reports its direction, even
// when that is 7 and names no direction.
TEST(SokobanBoard, MoveTable) {
    struct Case {
        const char* name;
        std::vector<std::string> start;
        int dir;
        // False stands for a drag, which may walk but must stop at a box even when the cell behind
        // it is free.
        bool allowPush;
        MoveResult result;
        std::vector<std::string> after;
    };
    std::vector<Case> cases = {
        {"walk onto floor",
         {"#   #", "# @ #"},
         kUp,
         true,
         {true, kUp, -1, false, false, MoveSound::Step},
         {"# @ #", "#   #"}},
        {"walk onto goal",
         {"#@.#"},
         kRight,
         true,
         {true, kRight, -1, false, false, MoveSound::Step},
         {"# +#"}},
        {"walk left onto goal",
         {"#.@ #"},
         kLeft,
         true,
         {true, kLeft, -1, false, false, MoveSound::Step},
         {"#+  #"}},
        {"wall", {"#@#"}, kRight, true, {false, kRight, -1, false, false, MoveSound::None}, {"#@#"}},
        {"void", {"x@ "}, kLeft, true, {false, kLeft, -1, false, false, MoveSound::None}, {"x@ "}},
        {"board edge", {"@ "}, kLeft, true, {false, kLeft, -1, false, false, MoveSound::None}, {"@ "}},
        {"not a direction", {" @ "}, 7, true, {false, 7, -1, false, false, MoveSound::None}, {" @ "}},
        {"push onto floor",
         {"@$  "},
         kRight,
         true,
         {true, kRight, 0, false, false, MoveSound::BoxMove},
         {" @$ "}},
        {"push onto goal",
         {"@$. "},
         kRight,
         true,
         {true, kRight, 0, false, true, MoveSound::BoxOnGoal},
         {" @* "}},
        {"push off a goal",
         {"@* "},
         kRight,
         true,
         {true, kRight, 0, true, false, MoveSound::BoxMove},
         {" +$"}},
        {"push goal to goal",
         {"@*."},
         kRight,
         true,
         {true, kRight, 0, true, true, MoveSound::BoxOnGoal},
         {" +*"}},
        {"box against wall",
         {"@$#"},
         kRight,
         true,
         {false, kRight, -1, false, false, MoveSound::None},
         {"@$#"}},
        {"box against box",
         {"@$$ "},
         kRight,
         true,
         {false, kRight, -1, false, false, MoveSound::None},
         {"@$$ "}},
        {"box against void",
         {"@$x"},
         kRight,
         true,
         {false, kRight, -1, false, false, MoveSound::None},
         {"@$x"}},
        {"box against edge",
         {"@$"},
         kRight,
         true,
         {false, kRight, -1, false, false, MoveSound::None},
         {"@$"}},
        {"drag never pushes",
         {"@$ "},
         kRight,
         false,
         {false, kRight, -1, false, false, MoveSound::None},
         {"@$ "}},
        {"drag walks", {"@  "}, kRight, false, {true, kRight, -1, false, false, MoveSound::Step}, {" @ "}},
        {"push down",
         {"@", "$", " "},
         kDown,
         true,
         {true, kDown, 0, false, false, MoveSound::BoxMove},
         {" ", "@", "$"}},
    };
    for (const Case& c : cases) {
        SokobanBoard b(levelFromPicture(c.start));
        EXPECT_EQ(b.move(c.dir, c.allowPush), c.result) << c.name;
        // For a refused move the expected picture equals the start, so this also catches a move
        // that changes cells before it is turned down.
        EXPECT_EQ(picture(b), c.after) << c.name;
        // Only an accepted move may leave a history entry; an entry for a refused one would make a
        // later undo take back a step that never happened.
        EXPECT_EQ(b.history().size(), c.result.accepted ? 1u : 0u) << c.name;
    }
}

TEST(SokobanBoard, UndoRestoresGoalsAndImages) {
    // A push from a goal onto a goal, then undone: the box is back on its first goal. The box far
    // off its goal keeps the board from being won.
    SokobanBoard b(levelFromPicture({"$  .", "@*. "}));
    // The first push takes the box from column 1 to column 2, goal to goal, and puts the player on
    // the goal in column 1. The second takes the box on to column 3, so the goal in column 1 has
    // to show again once the player leaves it.
    ASSERT_TRUE(b.move(kRight).accepted);
    ASSERT_TRUE(b.move(kRight).accepted);  // box onto the floor, player on the second goal
    EXPECT_EQ(picture(b), (std::vector<std::string>{"$  .", " .+$"}));
    EXPECT_EQ(b.undo(), (UndoResult{true, kRight, 0, true}));
    EXPECT_EQ(picture(b), (std::vector<std::string>{"$  .", " +* "}));
    EXPECT_EQ(b.undo(), (UndoResult{true, kRight, 0, true}));
    EXPECT_EQ(picture(b), (std::vector<std::string>{"$  .", "@*. "}));
    EXPECT_EQ(b.player().goalCount, 0);
    // Box 0 is the one in the bottom row, because boxes are numbered from row 0 upward; the box in
    // the top row is number 1.
    EXPECT_EQ(b.boxes()[0].goalCount, 1);
    // With the history used up, undo reports a default result and leaves the board alone.
    EXPECT_EQ(b.undo(), UndoResult{});
    EXPECT_FALSE(b.canUndo());
}

TEST(SokobanBoard, UndoOfAWalkOffAGoal) {
    // The box off any goal keeps the board from being won by the first move.
    SokobanBoard b(levelFromPicture({"$  ", " .@"}));
    // The first step lands on the goal in column 1 and the second leaves it for column 0. Undoing
    // the second must therefore put the player back on the goal with its goal count at 1, not just
    // restore the column.
    b.move(kLeft);
    b.move(kLeft);
    EXPECT_EQ(picture(b), (std::vector<std::string>{"$  ", "@. "}));
    EXPECT_EQ(b.undo(), (UndoResult{true, kLeft, -1, false}));
    EXPECT_EQ(picture(b), (std::vector<std::string>{"$  ", " + "}));
    EXPECT_EQ(b.player().goalCount, 1);
}

// Whatever mix of walks, pushes and refusals has been played, undoing until nothing is left must
// give back a board equal to the start. The generator has a fixed seed, so a failing round can be
// repeated. The comparison relies on no round reaching a win, since a won board refuses undo;
// check this when changing the seed, the level or the number of moves.
TEST(SokobanBoard, RandomMovesThenUndosRestoreTheStart) {
    const SokobanLevel level =
        levelFromPicture({"#######", "#. $  #", "# *@$.#", "#  $. #", "#.    #", "#######"});
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        const SokobanBoard start(level);
        SokobanBoard b = start;
        int accepted = 0;
        for (int i = 0; i < 60; ++i) {
            // The remainder 0 to 3 plus 1 gives 1 to 4, the values of kUp, kDown, kLeft and
            // kRight.
            int dir = static_cast<int>(rng() % 4) + 1;
            bool push = rng() % 3 != 0;
            if (b.move(dir, push).accepted) ++accepted;
        }
        EXPECT_EQ(static_cast<int>(b.history().size()), accepted);
        // The loop body is empty because undo does the work in the condition; it stops at the
        // first call that finds nothing to take back.
        while (b.undo().undone) {
        }
        EXPECT_EQ(b, start) << "round " << round;
    }
}

// Being solved depends on the position alone, while being won also needs an accepted move. A board
// without boxes shows the difference: it is solved from the start but not yet won, so it can still
// take its first move.
TEST(SokobanBoard, WinTest) {
    SokobanBoard b(levelFromPicture({"@$."}));
    EXPECT_FALSE(b.isSolved());
    EXPECT_FALSE(b.won());
    b.move(kRight);
    EXPECT_TRUE(b.isSolved());
    EXPECT_TRUE(b.won());

    // Without boxes the level counts as solved; the layer tests it after the first accepted move.
    EXPECT_TRUE(SokobanBoard(levelFromPicture({"@ "})).isSolved());
    EXPECT_FALSE(SokobanBoard(levelFromPicture({"@ "})).won());
    EXPECT_TRUE(replaySolves(SokobanBoard(levelFromPicture({"@ "})), {kRight}));
}

// The move that solves the board ends the level: no later move, push or undo changes it.
TEST(SokobanBoard, AWonBoardTakesNoMove) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        // Steps that lead to the win. Each must be accepted, and the last one must be the step
        // that wins.
        std::vector<int> toWin;
    };
    const std::vector<Case> cases = {
        {"PushOntoTheGoal", {"   ", " @$.", "    "}, {kRight}},
        {"WithoutBoxes", {"   ", " @ ", "   "}, {kUp}},
        {"PlayerStillBesideABox", {"  $.", "@$. "}, {kRight, kUp, kRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SokobanBoard b(levelFromPicture(c.picture));
        for (int d : c.toWin) ASSERT_TRUE(b.move(d).accepted);
        ASSERT_TRUE(b.won());
        // Copied after the win, so the final comparison shows that none of the refused calls below
        // left a trace.
        const SokobanBoard won = b;
        // In the first two cases the player has free floor beside it, so the refusals there come
        // from the win and not from walls or edges. Both push settings are tried because swipes
        // and drags differ in them.
        for (int d = kUp; d <= kRight; ++d) {
            EXPECT_FALSE(b.move(d).accepted) << d;
            EXPECT_FALSE(b.move(d, false).accepted) << d;
        }
        // The history is not empty here, so it is the win that blocks the undo.
        EXPECT_FALSE(b.undo().undone);
        EXPECT_EQ(b, won);
    }
}

TEST(SokobanBoard, WithoutPlayerEveryMoveIsRefused) {
    SokobanBoard b(levelFromPicture({" $."}));
    EXPECT_FALSE(b.hasPlayer());
    for (int d = kUp; d <= kRight; ++d) EXPECT_FALSE(b.move(d).accepted);
    // A default board has neither cells nor a player, and a move on it must be refused in the same
    // way.
    EXPECT_FALSE(SokobanBoard().move(kUp).accepted);
}

TEST(SokobanBoard, ExtraPlayersBecomeFloor) {
    SokobanBoard b(levelFromPicture({"@ @"}));
    // The first player met in creation order is kept, here the one in column 0.
    EXPECT_EQ(b.player(), (SokobanPiece{0, 0, 0}));
    EXPECT_EQ(b.cell(0, 2), kFloor);
}

// A replay counts only if each step is accepted and the board becomes solved exactly on the last
// one. The detour down and up passes because it ends in the winning push, while an empty list
// never reaches a solved board from this start.
TEST(SokobanBoard, ReplayChecksEveryStep) {
    const SokobanBoard b(levelFromPicture({"#####", "#@$.#", "#   #", "#####"}));
    EXPECT_TRUE(replaySolves(b, {kRight}));
    EXPECT_TRUE(replaySolves(b, {kDown, kUp, kRight}));
    EXPECT_FALSE(replaySolves(b, {kUp, kRight}));    // a refused step
    EXPECT_FALSE(replaySolves(b, {kRight, kLeft}));  // solved before the last step
    EXPECT_FALSE(replaySolves(b, {}));
}

TEST(SokobanBoard, ReplayPauseBeforePushes) {
    // The space gives no step, so the steps are r, R and u with push flags false, true, false.
    // Step 2 is therefore the u, although character 2 of the text is the space.
    SokobanLevel level = levelFromPicture({"@$."}, "rR u");
    EXPECT_FLOAT_EQ(replayPause(level, 0), 0.15f);
    EXPECT_FLOAT_EQ(replayPause(level, 1), 0.3f);  // the push flag follows the step, not the text
    EXPECT_FLOAT_EQ(replayPause(level, 2), 0.15f);
    // A step index past the end of the solution gets the ordinary short pause.
    EXPECT_FLOAT_EQ(replayPause(level, 9), 0.15f);
}

}  // namespace
}  // namespace sokoban
