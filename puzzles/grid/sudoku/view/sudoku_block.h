// One cell of the number grid: a button with its big digit and nine pencil marks.
#pragma once

#include <array>

#include "engine/nodes/label.h"
#include "engine/ui/button.h"

class SudokuBlock : public eng::ui::Button {
  public:
    static SudokuBlock* create(const std::string& image);
    ~SudokuBlock() override;

    int row = 0;
    int column = 0;
    bool locked = true;
    eng::Label* digitLabel = nullptr;
    int value = 0;
    // Pencil label k shows the digit k + 1.
    std::array<eng::Label*, 9> pencilLabels{};
};
