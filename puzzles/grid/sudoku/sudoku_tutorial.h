// Number-grid tutorial of level ids 1 and 2: which input each step waits for, which inputs it
// swallows, and what the veil, caption and finger show.
//
// Every cell tap, digit press, pencil and delete press passes gate() first; Advance moves to the next
// step and then the input is handled normally, Swallow drops it. Overlay taps (the veil while it
// catches touches) go to overlayTap(). The layer draws view() after each call.
#pragma once

namespace sudoku {

enum class TutorialInput { CellTap, Digit, Pencil, Delete };

enum class Gate {
    Normal,   // handled as without a tutorial
    Swallow,  // dropped
    Advance,  // the tutorial moved on; the input is then handled normally
};

// What the veil's window frames.
enum class WindowKind { None, Cell, Row, Column, Box, DigitButton, PencilButton, DeleteButton };

struct TutorialWindow {
    WindowKind kind = WindowKind::None;
    int a = 0;  // cell row, row, column, the box's first row, or the digit
    int b = 0;  // cell column, or the box's first column

    bool operator==(const TutorialWindow&) const = default;
};

struct TutorialView {
    TutorialWindow window;
    int caption = -1;           // 0: the literal first caption; > 0: a text id; -1: hidden
    bool captionLow = false;    // the caption box sits at a quarter of the height instead of three
    bool fingerShown = false;   // the finger loops at the window's target
    bool overlayTouch = false;  // the veil catches every tap

    bool operator==(const TutorialView&) const = default;
};

class SudokuTutorial {
  public:
    // Runs on level ids 1 and 2 only.
    explicit SudokuTutorial(int levelId);
    // Whether a level teaches: level ids 1 and 2.
    static bool teachesOn(int levelId) { return levelId == 1 || levelId == 2; }

    bool active() const { return active_; }
    int step() const { return step_; }
    TutorialView view() const;

    // `row`/`col` for a cell tap, `digit` for a digit press.
    Gate gate(TutorialInput input, int row = -1, int col = -1, int digit = 0);
    // True when the overlay tap advanced the tutorial.
    bool overlayTap();
    // The skip button, the last step, or a win while the tutorial runs.
    void end() { active_ = false; }
    // Level 2's last step switches pencil mode back off after the tutorial ends.
    bool pencilOffAtEnd() const { return pencilOff_; }

  private:
    int levelId_;
    bool active_ = false;
    int step_ = 0;
    bool pencilOff_ = false;
};

}  // namespace sudoku
