// The box-dropping screen (game 500): the 7 x 9 board in one container (background, checkerboard,
// frame, box images), the swipe that swaps a box with its neighbour, the fall-and-vanish cycle the
// model computes played back as animations, the move labels, the hint walk-through with its pulsing
// marker and finger, the tutorial of the first levels and the mistake popup of a lost level.
#pragma once

#include <string>

#include <vector>

#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/slide/boxdrop/box_board.h"

class xjqz_layer_box : public xjqz_layer_root {
  public:
    static constexpr int kMarkerTag = 2000;
    static constexpr int kFingerTag = 110;
    // Kinds of the mistake popup: out of moves, and a colour that can no longer vanish.
    static constexpr int kMistakeOutOfMoves = 1;
    static constexpr int kMistakeStuck = 3;

    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_layer_box* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (board_.busy()) out.emplace_back("the board is mid-cycle");
        if (sliding_) out.emplace_back("a swap is under way");
        if (waitingReset_) out.emplace_back("a reset is pending");
        return out;
    }

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    void localfunc_LayerRoot_hideButtonCustom(bool animate) override;
    void localfunc_LayerRoot_showButtonCustom(bool animate) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void localfunc_onTouchMove(eng::Touch* touch, eng::Event* event);
    void localfunc_onTouchEnd(eng::Touch* touch, eng::Event* event);

    void localfunc_hint();
    void localfunc_LayerBox_hintNext();
    void localfunc_LayerBox_refreshStep();
    void localfunc_LayerBox_createMistakeLayer(int kind);

    const boxdrop::Board& board() const { return board_; }
    const boxdrop::Geometry& geometry() const { return geometry_; }
    eng::Node* container() const { return container_; }
    // The image on a cell, or null.
    eng::Sprite* imageAt(boxdrop::Cell c) const;
    const std::vector<int>& colours() const { return colours_; }
    eng::Label* movesCaption() const { return labelA_; }
    eng::Label* movesCount() const { return labelB_; }
    eng::ui::Layout* mistakePopup() const { return mistake_; }

  private:
    void localfunc_LayerBox_initData(bool first);
    void localfunc_LayerBox_parseData();
    void buildDecorations();
    void placeImages();
    void removeImages();
    void removeMarker();
    void localfunc_LayerBox_createHintLayerLayerBox_(const boxdrop::Step& step);
    void localfunc_LayerBox_touchMove(eng::Vec2 at);
    void playSwap(const boxdrop::SwipeResult& r);
    void playRound(std::size_t index);
    void settleCycle();
    void openMistake(int kind);
    void startTutorialOrButtons();
    bool teachingLevel() const;
    // The cell of a point in the container.
    std::optional<boxdrop::Cell> cellOf(eng::Vec2 at) const;
    eng::Vec2 centreOf(boxdrop::Cell c) const;

    boxdrop::Level level_;
    boxdrop::Board board_{boxdrop::Level{}};
    boxdrop::Geometry geometry_;
    std::vector<int> colours_;
    std::vector<eng::Sprite*> images_;
    boxdrop::SwipeResult cycle_;
    eng::Node* container_ = nullptr;
    eng::Label* labelA_ = nullptr;
    eng::Label* labelB_ = nullptr;
    eng::ui::Layout* mistake_ = nullptr;
    bool sliding_ = false;
    bool waitingReset_ = false;
};
