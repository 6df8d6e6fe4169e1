/*
 * Plays scripted inputs into the tutorial of the number grid and checks how it answers. Each input
 * is passed on with Advance, held back with Swallow, or left alone with Normal once no tutorial is
 * active. The tutorial object keeps its step between calls, so the order of the inputs in a script
 * matters and a later script goes on where the earlier one stopped. Between scripts the tests
 * compare the view, which holds the window and caption to show for the current step.
 */
#include "puzzles/grid/sudoku/sudoku_tutorial.h"

#include <gtest/gtest.h>

#include <vector>

namespace sudoku {
namespace {

// One input and what the gate says; overlay taps are written as Pencil with `overlay` set.
struct Step {
    TutorialInput input;
    int row, col, digit;
    Gate gate;
    bool overlay = false;
};

// Input numbers in the failure messages start again at 0 with each call, because they count within
// the script passed in and not from the start of the tutorial.
void run(SudokuTutorial& t, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.overlay) {
            // An overlay tap answers with a bare bool, so a script can tell Advance from the rest
            // but not Swallow from Normal. The input, row, col and digit of such a step are not
            // used.
            EXPECT_EQ(t.overlayTap(), s.gate == Gate::Advance) << "input " << i;
        } else {
            EXPECT_EQ(t.gate(s.input, s.row, s.col, s.digit), s.gate) << "input " << i;
        }
    }
}

TEST(SudokuTutorial, LevelOne) {
    SudokuTutorial t(1);
    EXPECT_EQ(t.view(), (TutorialView{{WindowKind::Cell, 3, 3}, 0, false, true, false}));
    // Every kind of wrong input is tried before the taught cell. The same cell tapped again is
    // then swallowed, since the tutorial now waits for digit 6.
    run(t, {
               {TutorialInput::CellTap, 0, 0, 0, Gate::Swallow},
               {TutorialInput::Digit, -1, -1, 6, Gate::Swallow},
               {TutorialInput::Delete, -1, -1, 0, Gate::Swallow},
               {TutorialInput::Pencil, -1, -1, 0, Gate::Swallow},
               {TutorialInput::Pencil, -1, -1, 0, Gate::Swallow, true},
               {TutorialInput::CellTap, 3, 3, 0, Gate::Advance},
               {TutorialInput::CellTap, 3, 3, 0, Gate::Swallow},
               {TutorialInput::Digit, -1, -1, 5, Gate::Swallow},
               {TutorialInput::Digit, -1, -1, 6, Gate::Advance},
           });
    EXPECT_EQ(t.view(), (TutorialView{{WindowKind::Row, 3, 0}, 560, false, false, true}));
    run(t, {{TutorialInput::Pencil, -1, -1, 0, Gate::Advance, true}});
    EXPECT_TRUE(t.view().captionLow);
    EXPECT_EQ(t.view().window, (TutorialWindow{WindowKind::Column, 3, 0}));
    run(t, {{TutorialInput::Pencil, -1, -1, 0, Gate::Advance, true}});
    EXPECT_EQ(t.view(), (TutorialView{{WindowKind::Box, 3, 3}, 562, false, false, true}));
    // The first overlay tap leaves the box step and the second is swallowed, because from there on
    // only a tap on cell 3, 5 is awaited.
    run(t, {
               {TutorialInput::Pencil, -1, -1, 0, Gate::Advance, true},
               {TutorialInput::Pencil, -1, -1, 0, Gate::Swallow, true},
               {TutorialInput::CellTap, 3, 4, 0, Gate::Swallow},
               {TutorialInput::CellTap, 3, 5, 0, Gate::Advance},
           });
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(t.pencilOffAtEnd());
    // After its last step the tutorial lets input through as Normal and its view equals a default
    // one.
    EXPECT_EQ(t.gate(TutorialInput::Delete), Gate::Normal);
    EXPECT_EQ(t.view(), TutorialView{});
}

TEST(SudokuTutorial, LevelTwo) {
    SudokuTutorial t(2);
    // Digit 2 is tried twice: it is swallowed while the pencil button is awaited and advances once
    // that button has been pressed.
    run(t, {
               {TutorialInput::Pencil, -1, -1, 0, Gate::Swallow},
               {TutorialInput::CellTap, 4, 1, 0, Gate::Advance},
               {TutorialInput::Digit, -1, -1, 2, Gate::Swallow},
               {TutorialInput::Pencil, -1, -1, 0, Gate::Advance},
               {TutorialInput::Delete, -1, -1, 0, Gate::Swallow},
               {TutorialInput::Digit, -1, -1, 3, Gate::Swallow},
               {TutorialInput::Digit, -1, -1, 2, Gate::Advance},
           });
    EXPECT_EQ(t.view(), (TutorialView{{WindowKind::Cell, 4, 1}, 565, false, false, true}));
    run(t, {
               {TutorialInput::Pencil, -1, -1, 0, Gate::Advance, true},
               {TutorialInput::CellTap, 4, 1, 0, Gate::Swallow},
               {TutorialInput::Delete, -1, -1, 0, Gate::Advance},
           });
    EXPECT_FALSE(t.active());
    // Level 2 makes the player switch pencil mode on, so its end asks for it to be switched off;
    // level 1 does not.
    EXPECT_TRUE(t.pencilOffAtEnd());
}

TEST(SudokuTutorial, OtherLevelsAndSkip) {
    // Level 3 has no tutorial, so the object is inactive from the start and an overlay tap reports
    // false.
    SudokuTutorial none(3);
    EXPECT_FALSE(none.active());
    EXPECT_EQ(none.gate(TutorialInput::CellTap, 0, 0), Gate::Normal);
    EXPECT_FALSE(none.overlayTap());
    SudokuTutorial t(1);
    // Ending early from the first step leaves the same state as playing through: input is Normal
    // and the view is the default.
    t.end();
    EXPECT_EQ(t.gate(TutorialInput::Digit, -1, -1, 1), Gate::Normal);
    EXPECT_EQ(t.view(), TutorialView{});
}

}  // namespace
}  // namespace sudoku
