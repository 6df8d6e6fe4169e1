/*
 * Checks the rules of the pipe puzzle on small boards written as rows of piece codes. A board is
 * built from a level, taps and hints turn its pieces, and inspect() then traces the water and
 * gives the outcome together with a flag for the fill sound. A win is settled by inspect() and not
 * by the tap, so a test has to call it before it looks at won(). The rows are listed from top to
 * bottom, while the pieces are numbered from the bottom row up with empty cells left out.
 */
#include "puzzles/grid/waterpipe/pipe_board.h"

#include <gtest/gtest.h>

#include "puzzles/common/random_source.h"

#include <set>
#include <string>
#include <vector>

#include "tests/puzzles/grid/waterpipe/pipe_fixtures.h"

namespace waterpipe {
namespace {

using test::levelFromRows;

TEST(PipeMixing, TintsAndAcceptance) {
    struct Case {
        std::set<int> colours;
        int tint;
        std::vector<int> accepted;  // target codes it fills
    };
    // Two primary colours give a mix with a code of its own: 1 and 2 give 4, 1 and 3 give 5, 2 and
    // 3 give 6. A mix fills only a target of that code and neither of the primary ones in it, and
    // all three together fill nothing.
    std::vector<Case> cases = {
        {{}, 0, {}},      {{1}, 1, {1}},    {{2}, 2, {2}},    {{3}, 3, {3}},
        {{1, 2}, 4, {4}}, {{1, 3}, 5, {5}}, {{2, 3}, 6, {6}}, {{1, 2, 3}, kCycling, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixCode(c.colours), c.tint);
        for (int target = 1; target <= 6; ++target) {
            const bool want = std::find(c.accepted.begin(), c.accepted.end(), target) != c.accepted.end();
            EXPECT_EQ(accepts(c.colours, target), want) << c.tint << " into " << target;
        }
    }
}

TEST(PipeBoard, StraightRunWins) {
    // Source facing right, a horizontal pipe, a target facing left.
    PipeBoard b(levelFromRows({{"1_4_1", "3_2", "2_3_1"}}));
    EXPECT_EQ(b.layerTint(1, 0), 1);  // the build already shows the water
    EXPECT_EQ(b.inspect(), (Inspection{Outcome::Won, true}));
    EXPECT_TRUE(b.won());
    // A won board is closed: taps and resets are refused, and a further inspect() gives the
    // default result, so the win is reported once.
    EXPECT_EQ(b.tap(1), TapResult::Refused);
    EXPECT_FALSE(b.reset());
    EXPECT_EQ(b.inspect(), Inspection{});  // no second finish
}

TEST(PipeBoard, FlowCases) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        Outcome outcome;
    };
    // Codes start with the kind of piece, then its state, then a colour where it has one. In the
    // junction case, colour 1 from the left and colour 2 from the right meet and go up as 4, which
    // the upper target wants; with a target for 1 the same water gives Wrong.
    std::vector<Case> cases = {
        {"pipe facing the edge", {{"1_4_1", "3_1", "2_3_1"}}, Outcome::Playing},
        {"wrong colour fills the board", {{"1_4_1", "3_2", "2_3_2"}}, Outcome::Wrong},
        {"dangling source", {{"1_4_1", "3_2", "2_3_1"}, {"1_1_2", "", ""}}, Outcome::Wrong},
        {"two sources mix in a junction", {{"", "2_2_4", ""}, {"1_4_1", "6_1", "1_3_2"}}, Outcome::Won},
        {"the mix does not fill a primary target",
         {{"", "2_2_1", ""}, {"1_4_1", "6_1", "1_3_2"}},
         Outcome::Wrong},
        {"a pipe between two sources carries both but passes nothing on",
         {{"1_4_1", "3_2", "1_3_2"}},
         Outcome::Wrong},
        {"bridge layers keep their water apart",
         {{"", "2_2_1", ""}, {"1_4_2", "5", "2_3_2"}, {"", "1_1_1", ""}},
         Outcome::Won},
        {"a dead-end bridge layer blocks the win", {{"1_4_2", "5", "2_3_2"}}, Outcome::Playing},
        {"inert piece has no openings", {{"1_4_1", "8", "2_3_1"}}, Outcome::Wrong},
    };
    for (const Case& c : cases) {
        PipeBoard b(levelFromRows(c.rows));
        // The enums are cast to int so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(b.inspect().outcome), static_cast<int>(c.outcome)) << c.name;
    }
}

TEST(PipeBoard, JunctionMixColoursEverySide) {
    PipeBoard b(levelFromRows({{"", "2_2_4", ""}, {"", "3_1", ""}, {"1_4_1", "6_1", "1_3_2"}}));
    // Here the mix has to pass through one more pipe above the junction before it reaches the
    // target.
    ASSERT_EQ(b.inspect().outcome, Outcome::Won);
}

TEST(PipeBoard, ThreeColoursCycleAndNeverFill) {
    // Three sources around two junctions: the pipe between them carries all three.
    PipeBoard b(levelFromRows({{"1_4_3", "6_2", "2_3_4"}, {"", "3_1", ""}, {"1_4_1", "6_1", "1_3_2"}}));
    // Called for its effect on the tints and targets; the outcome itself is not checked here.
    b.inspect();
    // Colours 1 and 2 come up from the lower junction and 3 comes down from the upper one, so the
    // pipe at row 1, column 1 carries three colours. The target at row 2 wants 4 and stays
    // unfilled, although 1 and 2 are both in the water.
    EXPECT_EQ(b.layerTint(b.pieceAt(1, 1), 0), kCycling);
    EXPECT_FALSE(b.pieces()[static_cast<std::size_t>(b.pieceAt(2, 2))].satisfied);
}

TEST(PipeBoard, LoopThroughAJunctionEnds) {
    // A source feeds a junction that closes a ring of pipes: the water runs round both ways, the trace
    // stops at the junction it already entered, and every pipe passes its water on.
    PipeBoard b(levelFromRows({{"", "1_2_1", ""}, {"4_1", "6_1", "4_2"}, {"4_4", "3_2", "4_3"}}));
    // This level has no target, so the win rests on the source and the pipes alone.
    EXPECT_EQ(b.inspect().outcome, Outcome::Won);
    for (int i = 0; i < static_cast<int>(b.pieces().size()); ++i) EXPECT_EQ(b.layerTint(i, 0), 1) << i;
}

TEST(PipeBoard, TapsTurnPieces) {
    PipeBoard b(levelFromRows({{"1_4_1", "3_2", "4_1", "5", "8", "2_3_1"}}, {4, 1, 1, 1, 1, 3}));
    // The straight pipe, the elbow, the bridge and the inert piece are counted; the source and the
    // target are not. The inert piece is counted even though a tap on it is ignored.
    EXPECT_EQ(b.turnableCount(), 4);
    EXPECT_EQ(b.tap(0), TapResult::Refused);  // source: locked
    EXPECT_EQ(b.tap(5), TapResult::Refused);  // target
    EXPECT_EQ(b.tap(1), TapResult::Turned);
    EXPECT_EQ(b.pieces()[1].state, 2);
    EXPECT_EQ(b.tap(3), TapResult::Swapped);
    EXPECT_EQ(b.tap(4), TapResult::Ignored);
    // An index past the last piece or below zero is refused like a locked piece, with no access
    // outside the list.
    EXPECT_EQ(b.tap(9), TapResult::Refused);
    EXPECT_EQ(b.tap(-1), TapResult::Refused);
    // An elbow has four states, so four taps go 1, 2, 3, 4 and back to 1.
    for (int i = 0; i < 4; ++i) b.tap(2);
    EXPECT_EQ(b.pieces()[2].state, 1);
}

TEST(PipeBoard, FillSoundOnceUntilTheLinkIsLost) {
    // Two targets: filling one sounds once; turning its pipe away drops the link, refilling sounds again.
    PipeBoard b(levelFromRows({{"1_4_1", "3_2", "2_3_1"}, {"1_4_1", "3_2", "2_3_2"}}));
    EXPECT_EQ(b.inspect(), (Inspection{Outcome::Wrong, true}));
    // Nothing has changed since the last call, so the outcome is the same but the sound flag is
    // off.
    EXPECT_EQ(b.inspect(), (Inspection{Outcome::Wrong, false}));
    // Piece 4 is the middle of the row listed first: the lower row takes numbers 0 to 2 and the
    // upper one 3 to 5.
    b.tap(4);  // top pipe (row 1) turned vertical: its target loses the water
    EXPECT_EQ(b.inspect(), (Inspection{Outcome::Playing, false}));
    b.tap(4);
    EXPECT_EQ(b.inspect(), (Inspection{Outcome::Wrong, true}));
}

TEST(PipeBoard, HintCounts) {
    struct Case {
        int n;
        std::vector<int> counts;
    };
    // n = 1: every paid hint gives something, so the first already solves it.
    for (Case c : std::vector<Case>{{1, {1, 0, 0}},
                                    {2, {1, 1, 0}},
                                    {4, {1, 1, 2}},
                                    {5, {2, 2, 1}},
                                    {6, {2, 2, 2}},
                                    {7, {2, 2, 3}},
                                    {8, {3, 3, 2}},
                                    {9, {3, 3, 3}}}) {
        int unlocked = c.n;
        for (int h = 1; h <= 3; ++h) {
            const int k = PipeBoard::hintCount(c.n, h, unlocked);
            EXPECT_EQ(k, c.counts[static_cast<std::size_t>(h - 1)]) << c.n << " hint " << h;
            // The pieces just given are taken off, as the next hint can choose only from those
            // still unlocked.
            unlocked -= k;
        }
    }
}

TEST(PipeBoard, ThreeHintsSolveAndRefusalsCostNothing) {
    const PipeLevel level =
        levelFromRows({{"", "", "2_2_1"}, {"", "", "3_1"}, {"1_4_1", "3_2", "4_3"}, {"", "", ""}});
    PipeLevel scrambled = level;
    // The order is source, straight pipe, elbow, upright pipe, target. The solved states are 4, 2,
    // 3, 1, 2, so all three turnable pieces start out wrong and each hint puts one right.
    scrambled.startRotations = {4, 1, 2, 2, 2};
    PipeBoard b(scrambled);
    puzzles::SeededRandom rng(3);
    int hints = 0;
    while (b.canHint()) {
        HintResult h = b.hint(rng);
        ASSERT_TRUE(h.given);
        ++hints;
        // inspect() has to run after each hint, because it is what turns a solved board into a won
        // one.
        if (b.inspect().outcome == Outcome::Won) break;
    }
    EXPECT_TRUE(b.won());
    EXPECT_LE(hints, 3);
    EXPECT_FALSE(b.canHint());
    EXPECT_FALSE(b.hint(rng).given);
    for (const Piece& p : b.pieces()) EXPECT_TRUE(p.locked);
}

TEST(PipeBoard, ResetKeepsHintLockedPieces) {
    PipeLevel level = levelFromRows({{"1_4_1", "3_2", "3_2", "3_2", "2_3_1"}});
    level.startRotations = {4, 1, 1, 1, 3};
    PipeBoard b(level);
    puzzles::SeededRandom rng(1);
    HintResult h = b.hint(rng);
    // Three pieces can be turned, so the first hint gives exactly one; which one depends on the
    // random source.
    ASSERT_EQ(h.pieces.size(), 1u);
    const int locked = h.pieces[0];
    // The hinted pipe refuses its tap and the other two turn to 2, which completes the line.
    // inspect() is left out here on purpose of order: a won board would refuse the reset that
    // follows.
    for (int i = 1; i <= 3; ++i) b.tap(i);
    ASSERT_TRUE(b.reset());
    for (int i = 1; i <= 3; ++i) {
        // The hinted pipe keeps its solved state 2, while the others go back to their starting
        // state 1.
        EXPECT_EQ(b.pieces()[static_cast<std::size_t>(i)].state, i == locked ? 2 : 1) << i;
    }
    EXPECT_EQ(b.tap(locked), TapResult::Refused);
    EXPECT_EQ(b.hintsUsed(), 1);
}

TEST(PipeBoard, TutorialTapOrder) {
    PipeLevel level = levelFromRows({{"", "", "2_2_1"}, {"", "", "3_1"}, {"1_4_1", "3_2", "4_3"}});
    // Pieces 1, 2 and 3 are each one tap away from their solved state: 1 to 2, 2 to 3, and 2 back
    // to 1 for the upright pipe, which has two states.
    level.startRotations = {4, 1, 2, 2, 2};
    PipeBoard b(level, 1);
    EXPECT_TRUE(b.tutorialActive());
    // Taps are taken only in the order 1, 2, 3 and once each. A tap out of turn is refused and
    // does not move the step.
    EXPECT_EQ(b.tap(2), TapResult::Refused);
    EXPECT_EQ(b.tap(1), TapResult::Turned);
    EXPECT_EQ(b.tap(1), TapResult::Refused);
    EXPECT_EQ(b.tap(2), TapResult::Turned);
    EXPECT_EQ(b.tap(3), TapResult::Turned);
    EXPECT_EQ(b.tutorialStep(), 3);
    EXPECT_EQ(b.tap(1), TapResult::Refused);  // no tap after the third until the tutorial ends
    EXPECT_EQ(b.inspect().outcome, Outcome::Won);

    // The same level built with 2 as its second argument has no tutorial, so that number and not
    // the layout switches it on.
    PipeBoard other(level, 2);
    EXPECT_FALSE(other.tutorialActive());
}

TEST(PipeBoard, EmptyBoardIsNotWon) {
    PipeBoard b{PipeLevel{}};
    // With no pieces there is nothing left unfilled, yet the board must not count as solved.
    EXPECT_EQ(b.inspect().outcome, Outcome::Playing);
    EXPECT_FALSE(b.won());
    EXPECT_FALSE(b.canHint());
}

}  // namespace
}  // namespace waterpipe
