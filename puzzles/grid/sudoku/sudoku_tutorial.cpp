/*
 * Steps through two fixed lessons with one counter: view() describes the current step, and gate()
 * or overlayTap() moves the counter on when the awaited input arrives. Some steps wait for a
 * particular cell, digit or button, the others for a tap on the veil, and the two methods must
 * agree on which are which. The last step ends the lesson instead of counting further, after which
 * gate() lets inputs through as normal and view() is empty.
 */
#include "puzzles/grid/sudoku/sudoku_tutorial.h"

namespace sudoku {

SudokuTutorial::SudokuTutorial(int levelId) : levelId_(levelId), active_(teachesOn(levelId)) {}

TutorialView SudokuTutorial::view() const {
    TutorialView v;
    if (!active_) return v;
    if (levelId_ == 1) {
        switch (step_) {
            case 0:
                return {{WindowKind::Cell, 3, 3}, 0, false, true, false};
            case 1:
                return {{WindowKind::DigitButton, 6, 0}, 559, false, true, false};
            case 2:
                return {{WindowKind::Row, 3, 0}, 560, false, false, true};
            case 3:
                return {{WindowKind::Column, 3, 0}, 561, true, false, true};
            case 4:
                return {{WindowKind::Box, 3, 3}, 562, false, false, true};
            default:
                // Step 5, the last one of level 1: the finger points at the cell, with the caption
                // hidden.
                return {{WindowKind::Cell, 3, 5}, -1, false, true, false};
        }
    }
    switch (step_) {
        case 0:
            return {{WindowKind::Cell, 4, 1}, 0, false, true, false};
        case 1:
            return {{WindowKind::PencilButton, 0, 0}, 563, false, true, false};
        case 2:
            return {{WindowKind::DigitButton, 2, 0}, 564, false, true, false};
        case 3:
            return {{WindowKind::Cell, 4, 1}, 565, false, false, true};
        default:
            return {{WindowKind::DeleteButton, 0, 0}, 566, false, true, false};
    }
}

Gate SudokuTutorial::gate(TutorialInput input, int row, int col, int digit) {
    if (!active_) return Gate::Normal;
    // Steps whose veil catches every tap hand the inputs below it through unchanged.
    const bool free = levelId_ == 1 ? (step_ >= 2 && step_ <= 4) : step_ == 3;
    if (free) return Gate::Normal;
    auto advance = [this] {
        ++step_;
        return Gate::Advance;
    };
    if (levelId_ == 1) {
        if (input == TutorialInput::CellTap && step_ == 0 && row == 3 && col == 3) return advance();
        if (input == TutorialInput::Digit && step_ == 1 && digit == 6) return advance();
        // The counter stays at 5; ending the lesson is what makes later taps pass.
        if (input == TutorialInput::CellTap && step_ == 5 && row == 3 && col == 5) {
            end();
            return Gate::Advance;
        }
        return Gate::Swallow;
    }
    if (input == TutorialInput::CellTap && step_ == 0 && row == 4 && col == 1) return advance();
    if (input == TutorialInput::Pencil && step_ == 1) return advance();
    if (input == TutorialInput::Digit && step_ == 2 && digit == 2) return advance();
    if (input == TutorialInput::Delete && step_ == 4) {
        end();
        // Step 1 of this lesson let pencil mode be switched on, so the layer is told to switch it
        // back.
        pencilOff_ = true;
        return Gate::Advance;
    }
    return Gate::Swallow;
}

bool SudokuTutorial::overlayTap() {
    if (!active_) return false;
    // The same steps that gate() treats as free: 2 to 4 on level 1, 3 on level 2.
    const bool takes = levelId_ == 1 ? (step_ >= 2 && step_ <= 4) : step_ == 3;
    if (!takes) return false;
    ++step_;
    return true;
}

}  // namespace sudoku
