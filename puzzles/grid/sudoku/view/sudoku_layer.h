// The number-grid screen (game 1100) on the puzzle frame. SudokuBoard holds the digits, the
// selection, the conflicts and the win; this layer builds the 81 cells, the digit pad with its delete
// and pencil buttons, draws the board from the model after every input, keeps the saved progress in
// the settings store and runs the veiled tutorial of level ids 1 and 2.
#pragma once

#include <string>

#include <array>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/scene.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/layer_root.h"
#include "puzzles/common/view/engine_sources.h"
#include "puzzles/grid/sudoku/sudoku_board.h"
#include "puzzles/grid/sudoku/sudoku_tutorial.h"
#include "puzzles/grid/sudoku/view/sudoku_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class SudokuLayer : public xjqz_layer_root {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static SudokuLayer* create(int gameId, int difficulty, int level);
    ~SudokuLayer() override;

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_setSkipStste(bool on) override;
    void localfunc_LayerRoot_skipTeaching() override;
    void localfunc_LayerRoot_hideButtonCustom(bool animated) override;
    void localfunc_LayerRoot_showButtonCustom(bool animated) override;
    // The digit pad, delete and pencil buttons, faded together.
    std::vector<eng::Node*> padControls() const;
    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (inputLock_) out.emplace_back("input is locked");
        return out;
    }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    // Reads the level and its saved progress into the board.
    void startParseData(int levelId);
    void createChessBoard();
    void wipeData();
    void saveData();
    void pitchOnGrid(int row, int column);
    void changeButtonState();

    // Inputs, as the cells and buttons call them.
    void onCellTap(int row, int column);
    void onDigitPress(int digit);
    void onDeletePress();
    void onPencilPress();
    void onOverlayTap();

    // For the screen's tests and scripts.
    const sudoku::SudokuBoard& board() const { return board_; }
    const sudoku::SudokuTutorial& tutorial() const { return tutorial_; }
    bool inputLocked() const { return inputLock_; }
    SudokuBlock* cell(int row, int column) const;
    eng::ui::Button* digitButton(int digit) const;
    eng::ui::Button* deleteButton() const { return deleteButton_; }
    eng::ui::Button* pencilButton() const { return pencilButton_; }
    eng::Sprite* lattice() const { return lattice_; }
    eng::ClippingNode* veil() const { return veil_; }
    eng::ui::Layout* veilLayout() const { return veilLayout_; }
    eng::Label* captionLabel() const { return captionLabel_; }
    eng::Node* captionBox() const { return captionBox_; }
    // Colour int k of the number grid's colour table.
    static eng::Color3B tableColour(int k);

    static constexpr float kCellSize = 112;
    static constexpr int kCellTintTag = 1101;

  protected:
    SudokuLayer() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    void buildPad();
    void refreshCell(int row, int column);
    void refreshBoard();
    void revealCell(int cell);
    void endOfHint(bool won);
    void win();
    void startTutorial(bool fadeIn);
    void showTutorialStep();
    void removeTutorialNodes();
    void loopFingerAt(eng::Vec2 target);
    eng::Rect windowRect(const sudoku::TutorialWindow& window) const;
    eng::Vec2 cellCentre(int row, int column) const;
    bool gate(sudoku::TutorialInput input, int row = -1, int column = -1, int digit = 0);

    sudoku::SudokuLevel level_;
    sudoku::SudokuBoard board_;
    puzzles::EngineRandom random_;
    sudoku::SudokuTutorial tutorial_{0};
    std::array<SudokuBlock*, sudoku::kCells> cells_{};
    std::vector<eng::ui::Button*> digitButtons_;
    eng::ui::Button* deleteButton_ = nullptr;
    eng::ui::Button* pencilButton_ = nullptr;
    eng::Sprite* lattice_ = nullptr;
    eng::ClippingNode* veil_ = nullptr;
    eng::DrawNode* veilWindow_ = nullptr;
    eng::ui::Layout* veilLayout_ = nullptr;
    eng::ui::Scale9Sprite* captionBox_ = nullptr;
    eng::Label* captionLabel_ = nullptr;
    eng::Vec2 origin_;
    float padX_ = 0;
    float lift_ = 0;
    bool inputLock_ = false;
    // Colours read once: selected, unit, entered digit, conflict, same digit outside and inside.
    std::array<eng::Color3B, 16> colours_{};
};
