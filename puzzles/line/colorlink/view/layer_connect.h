// The classic colour-link screen (game 100, difficulties 0-6 and the daily challenge): it turns
// touches, the hint, the reset and the level change into calls of the classic board model and draws
// the model's state on the board, with the tutorial finger on difficulty 0 level 1, the completion
// ripple and sound, and the red blink followed by the mistake popup (or text 73) for a full but
// wrong board.
#pragma once

#include <optional>

#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/classic_connect_model.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"

class xjqz_layer_connect : public xjqz_layer_root {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_layer_connect* create(int gameId, int difficulty, int level);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);
    virtual void localfunc_onTouchMove(eng::Touch* touch, eng::Event* event);
    virtual void localfunc_onTouchEnd(eng::Touch* touch, eng::Event* event);

    // For tests and the scripted runs: what the screen shows.
    const colorlink::ClassicConnectModel& model() const { return model_; }
    const colorlink::BoardGeometry& geometry() const { return geometry_; }
    const colorlink::ConnectBoardView& view() const { return view_; }
    eng::Node* getBoard() const { return board; }
    eng::Node* getFingerCircle() const { return fingerCircle; }
    eng::ui::Layout* getInputBlocker() const { return inputBlocker; }
    bool tutorialRunning() const { return isTutorial; }
    // The centre of a cell in world space, where a touch presses it.
    eng::Vec2 cellCentre(colorlink::CellPos cell) const;

  private:
    void localfunc_LayerConnect_initChessDataByID();
    void localfunc_LayerConnect_fengerShow(eng::Vec2 location, colorlink::CellPos cell);
    void localfunc_LayerConnect_newGuideNext(bool press);
    void localfunc_LayerConnect_createMistakeLayer();
    void localfunc_hint();
    void rebuild();
    void redraw();
    void showRelease(const colorlink::ClassicReleaseResult& result);
    void showWrongBoardLabel();
    colorlink::CellPos cellUnder(const eng::Touch* touch) const;

    eng::Node* fingerCircle = nullptr;
    eng::ui::Layout* boardWrapper = nullptr;
    eng::ui::Layout* board = nullptr;
    float boardBottom = 569;
    eng::ui::Layout* inputBlocker = nullptr;
    bool isTutorial = false;
    float margin = 50;

    colorlink::ClassicConnectModel model_;
    colorlink::BoardGeometry geometry_;
    colorlink::ConnectBoardView view_;
};
