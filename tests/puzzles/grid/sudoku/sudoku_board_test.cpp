/*
 * Drives a number-grid board through entries, pencil marks, hints, resets and saves, on a solved
 * grid with some cells cut out. Presses go to the selected cell, so a test selects before it
 * presses. Progress lists are indexed by blank in cell order, while value, conflicts and the
 * colours take a cell index from 0 to 80: with kBlanks, slot 2 of a list is cell 40. The last test
 * plays at random and compares the board's conflicts with a brute-force search.
 */
#include "puzzles/grid/sudoku/sudoku_board.h"

#include <gtest/gtest.h>

#include "puzzles/common/random_source.h"

#include "tests/puzzles/grid/sudoku/sudoku_fixtures.h"

namespace sudoku {
namespace {

using test::levelWithBlanks;
using test::solvedDigit;

// Empty progress for a level: a digit list and a hint-flag list, each with one slot per blank,
// since the board drops lists of another length.
Progress zeros(const SudokuLevel& level) {
    return {std::vector<int>(level.blanks.size(), 0), std::vector<int>(level.blanks.size(), 0)};
}

// Blanks at (0,0), (0,1) and (4,4); (0,0) holds 1 in the solution grid.
const std::vector<int> kBlanks = {cellIndex(0, 0), cellIndex(0, 1), cellIndex(4, 4)};

TEST(SudokuBoard, EnterReplaceAndRemove) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    EXPECT_EQ(b.press(5), PressResult::Ignored);  // nothing selected
    ASSERT_TRUE(b.select(0, 0));
    EXPECT_EQ(b.press(5), PressResult::Accepted);
    EXPECT_EQ(b.value(0), 5);
    EXPECT_EQ(b.press(7), PressResult::Accepted);
    EXPECT_EQ(b.value(0), 7);
    EXPECT_EQ(b.progress().entered, (std::vector<int>{7, 0, 0}));
    EXPECT_EQ(b.press(7), PressResult::Accepted);  // the same digit takes it out
    EXPECT_EQ(b.value(0), 0);
    b.select(0, 2);  // a given
    // Cell (0, 2) holds 3 itself, so even pressing a given's own digit does not take it out.
    EXPECT_EQ(b.press(3), PressResult::Locked);
    EXPECT_FALSE(b.erase());
    EXPECT_EQ(b.value(2), solvedDigit(0, 2));
}

TEST(SudokuBoard, PencilMarksToggleAndClearTheDigit) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    b.select(0, 0);
    b.press(4);
    b.togglePencil();
    EXPECT_EQ(b.press(3), PressResult::Accepted);
    EXPECT_EQ(b.value(0), 0);  // the big digit goes
    EXPECT_EQ(b.progress().entered[0], 0);
    // Digit d sits on bit d - 1, so mark 3 is bit 2.
    EXPECT_EQ(b.pencilMarks(0), 1u << 2);
    b.press(9);
    b.press(3);
    EXPECT_EQ(b.pencilMarks(0), 1u << 8);
    b.togglePencil();
    b.press(2);  // a big digit hides the marks
    EXPECT_EQ(b.pencilMarks(0), 0u);
    b.togglePencil();
    b.press(6);
    EXPECT_TRUE(b.erase());
    EXPECT_EQ(b.pencilMarks(0), 0u);
}

TEST(SudokuBoard, ConflictsAndHighlights) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    const int given5 = cellIndex(0, 4);  // the 5 in row 0
    ASSERT_EQ(b.value(given5), 5);
    b.select(0, 0);
    b.press(5);
    EXPECT_TRUE(b.conflicts(0));
    EXPECT_EQ(b.digitColour(0), DigitColour::Conflict);
    EXPECT_EQ(b.digitColour(given5), DigitColour::Given);  // a given never turns red
    struct Case {
        int cell;
        Background bg;
    };
    // With 5 at the selected (0, 0), sharing both digit and unit outranks sharing only a unit, and
    // the empty (4, 4) shares neither.
    for (Case c : std::vector<Case>{{0, Background::Selected},
                                    {given5, Background::SameDigitInUnit},
                                    {cellIndex(3, 0), Background::Unit},
                                    {cellIndex(2, 2), Background::Unit},  // box
                                    {cellIndex(4, 4), Background::Normal},
                                    {cellIndex(1, 0), Background::Unit}}) {
        EXPECT_EQ(b.background(c.cell), c.bg) << c.cell;
    }
    // A 5 outside the selected cell's units.
    int outside = -1;
    for (int i = 0; i < kCells && outside < 0; ++i) {
        // Rows and columns above 2 share no row, column or box with (0, 0); the first match is the
        // given 5 at (3, 3), cell 30.
        if (b.value(i) == 5 && i / 9 > 2 && i % 9 > 2) outside = i;
    }
    ASSERT_GE(outside, 0);
    EXPECT_EQ(b.background(outside), Background::SameDigit);

    b.press(5);  // removed: no conflict is left
    EXPECT_FALSE(b.conflicts(0));
    // Cell 0 is empty again, so there is no digit to match and only the shared row still marks the
    // given.
    EXPECT_EQ(b.background(given5), Background::Unit);
    // Two entered digits conflict with each other, both red, whatever the order.
    b.select(0, 0);
    b.press(8);
    b.select(0, 1);
    b.press(8);
    EXPECT_EQ(b.digitColour(0), DigitColour::Conflict);
    EXPECT_EQ(b.digitColour(1), DigitColour::Conflict);
}

TEST(SudokuBoard, ARestoreMarksOnlyTheLaterOfTwoConflictingDigits) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    // 1 at (0,0) and 1 at (0,1): the second also meets the given 1 of column 1.
    SudokuBoard b(level, Progress{{1, 1, 0}, {0, 0, 0}});
    // conflicts compares the digits as they stand, while the colour also depends on how they
    // arrived, so this cell can conflict without being red.
    EXPECT_TRUE(b.conflicts(0));
    EXPECT_EQ(b.digitColour(0), DigitColour::Entered) << "nothing before it in cell order";
    EXPECT_EQ(b.digitColour(1), DigitColour::Conflict);
    // Entering the digit again next to it marks the earlier one as play does.
    b.select(0, 1);
    b.press(1);  // removed
    EXPECT_EQ(b.digitColour(0), DigitColour::Entered);
    b.press(1);
    EXPECT_EQ(b.digitColour(0), DigitColour::Conflict);
    EXPECT_EQ(b.digitColour(1), DigitColour::Conflict);
}

TEST(SudokuBoard, WinOnlyWhenEveryBlankIsRight) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    b.select(0, 0);
    b.press(level.solution[0]);
    b.select(0, 1);
    b.press(level.solution[1]);
    b.select(4, 4);
    // Takes the next digit, with 9 wrapping to 1, which is in range and never the right one; here
    // 9 becomes 1.
    b.press(level.solution[2] % 9 + 1);  // full but wrong
    EXPECT_FALSE(b.won());
    EXPECT_EQ(b.press(level.solution[2]), PressResult::Won);
    EXPECT_TRUE(b.won());
    // A won board has nothing to resume, so its save carries -1 instead of the id passed in.
    EXPECT_EQ(b.save(7).levelId, -1);
    EXPECT_EQ(b.press(1), PressResult::Ignored);
    EXPECT_FALSE(b.select(1, 1));
    puzzles::SeededRandom rng(1);
    EXPECT_FALSE(b.reset(rng));
    EXPECT_FALSE(b.canHint());
}

TEST(SudokuBoard, HintRevealsTheSelectedBlankOrARandomOne) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    puzzles::SeededRandom rng(4);
    b.select(0, 1);
    b.press(9);  // a wrong digit is replaced
    HintPick pick = b.hint(rng);
    EXPECT_EQ(pick, (HintPick{true, cellIndex(0, 1), false}));
    EXPECT_EQ(b.value(1), level.solution[1]);
    EXPECT_TRUE(b.locked(1));
    EXPECT_EQ(b.digitColour(1), DigitColour::Entered);
    // The selected cell is now locked: the next hint picks an unrevealed blank and selects it.
    pick = b.hint(rng);
    ASSERT_TRUE(pick.given);
    EXPECT_NE(pick.cell, cellIndex(0, 1));
    EXPECT_EQ(cellIndex(b.selectedRow(), b.selectedCol()), pick.cell);
    // Three blanks take three hints, so this one fills the last blank and wins, and a further
    // request gives nothing.
    pick = b.hint(rng);
    EXPECT_TRUE(pick.won);
    EXPECT_FALSE(b.hint(rng).given);
}

TEST(SudokuBoard, ResetKeepsHintsAndSelectsAnEmptyBlank) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    SudokuBoard b(level, zeros(level));
    puzzles::SeededRandom rng(2);
    b.select(0, 0);
    b.hint(rng);
    b.select(0, 1);
    b.press(3);
    ASSERT_TRUE(b.reset(rng));
    // The hinted 1 survives because its flag is set; the typed 3 at (0, 1) is cleared.
    EXPECT_EQ(b.progress().entered, (std::vector<int>{level.solution[0], 0, 0}));
    EXPECT_EQ(b.progress().hints, (std::vector<int>{1, 0, 0}));
    const int sel = cellIndex(b.selectedRow(), b.selectedCol());
    EXPECT_TRUE(sel == cellIndex(0, 1) || sel == cellIndex(4, 4));
}

TEST(SudokuBoard, InitialSelectionWithoutEmptyBlanks) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    puzzles::SeededRandom rng(3);
    // Every blank filled, one wrong: the wrong one is selected (no endless draw).
    Progress full{{level.solution[0], level.solution[1] % 9 + 1, level.solution[2]}, {0, 0, 0}};
    SudokuBoard b(level, full);
    b.selectInitial(rng);
    EXPECT_EQ(cellIndex(b.selectedRow(), b.selectedCol()), cellIndex(0, 1));
    // A level without blanks selects nothing.
    SudokuLevel noBlanks = levelWithBlanks({});
    SudokuBoard none(noBlanks, zeros(noBlanks));
    none.selectInitial(rng);
    EXPECT_EQ(none.selectedRow(), -1);
    EXPECT_FALSE(none.canHint());
}

TEST(SudokuBoard, RestoredProgressAndSave) {
    const SudokuLevel level = levelWithBlanks(kBlanks);
    // The flag locks the first blank, and the 6 at (4, 4) is kept although the solution there is
    // 9, since progress may hold wrong digits.
    const Progress p{{level.solution[0], 0, 6}, {1, 0, 0}};
    SudokuBoard b(level, p);
    EXPECT_TRUE(b.locked(0));
    EXPECT_FALSE(b.locked(1));
    EXPECT_EQ(b.value(cellIndex(4, 4)), 6);
    const SavedProgress s = b.save(12);
    EXPECT_EQ(s.levelId, 12);
    EXPECT_EQ(restoreProgress(12, level, s), p);
    // Lists that do not fit the blanks start empty.
    SudokuBoard bad(level, Progress{{1}, {0}});
    EXPECT_EQ(bad.progress(), zeros(level));
}

// The conflicts kept by digit counts agree with a pairwise comparison through entries, erasures,
// pencil marks, hints and resets.
TEST(SudokuBoard, CountedConflictsAgreeWithComparingEveryPair) {
    std::vector<int> blanks;
    // Even cells make 41 blanks and leave 40 givens, so digits can clash with givens as well as
    // with other entries.
    for (int cell = 0; cell < kCells; cell += 2) blanks.push_back(cell);
    const SudokuLevel level = levelWithBlanks(blanks);
    SudokuBoard b(level, zeros(level));
    puzzles::SeededRandom random(77);
    // Scans the grid for an equal digit in the same row, column or box; an empty cell ends the
    // loop at once and never conflicts.
    auto pairwise = [&b](int cell) {
        const int v = b.value(cell);
        for (int i = 0; v != 0 && i < kCells; ++i) {
            const bool unit = i / kSide == cell / kSide || i % kSide == cell % kSide ||
                              (i / kSide / 3 == cell / kSide / 3 && i % kSide / 3 == cell % kSide / 3);
            if (i != cell && unit && b.value(i) == v) return true;
        }
        return false;
    };
    // Stops at a win, after which the board takes no more changes.
    for (int step = 0; step < 3000 && !b.won(); ++step) {
        // Of 100 draws, on average 2 reset, 3 hint, 5 toggle the pencil, 10 erase and 80 select a
        // cell and press a digit.
        const int r = random.intIn(0, 99);
        if (r < 2) {
            b.reset(random);
        } else if (r < 5) {
            b.hint(random);
        } else if (r < 10) {
            b.togglePencil();
        } else if (r < 20) {
            b.erase();
        } else {
            b.select(random.intIn(0, 8), random.intIn(0, 8));
            b.press(random.intIn(1, 9));
        }
        // All 81 cells are compared after each step, because one changed digit can start or end
        // conflicts in other cells.
        for (int cell = 0; cell < kCells; ++cell)
            ASSERT_EQ(b.conflicts(cell), pairwise(cell)) << "step " << step;
    }
}

}  // namespace
}  // namespace sudoku
