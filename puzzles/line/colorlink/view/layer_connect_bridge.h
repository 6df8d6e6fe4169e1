// The colour-link screen with bridge cells (game 100, difficulties 7 and 8), on the shared
// colour-link board model: it turns touches, the hint, the reset and the level change into model
// calls and draws the model's state (tints, segments, bridge lanes, dots, finger circle), with the
// tutorial finger on difficulty 7 level 1 and the completion ripple and sound.
#pragma once

#include <optional>

#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "frame/layer_root.h"
#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/connect_core_model.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"

class LayerConnectBridge : public xjqz_layer_root {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static LayerConnectBridge* create(int gameId, int difficulty, int level);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int difficulty, int level);
    virtual void onTouchMove(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnd(eng::Touch* touch, eng::Event* event);

    // For tests and the scripted runs: what the screen shows.
    const colorlink::ConnectCoreModel& model() const { return model_; }
    const colorlink::BoardGeometry& geometry() const { return geometry_; }
    const colorlink::ConnectBoardView& view() const { return view_; }
    eng::Node* getBoard() const { return board; }
    eng::Node* getFingerCircle() const { return fingerCircle; }
    bool tutorialRunning() const { return isTutorial; }
    // The centre of a cell in world space, where a touch presses it.
    eng::Vec2 cellCentre(colorlink::CellPos cell) const;

  private:
    void analyseData();
    void initCellData();
    void fengerShow(eng::Vec2 location, colorlink::CellPos cell);
    void hint();
    void newGuideNext(bool press);
    void onCircleMove();
    void onCircleMoveEnd();
    void onSucessEnd() {}
    void redraw();
    void showRelease(const colorlink::ReleaseResult& result);
    void endDrag(eng::Touch* touch);
    colorlink::CellPos cellUnder(const eng::Touch* touch) const;

    eng::Node* board = nullptr;
    float boardBottom = 569;
    eng::Node* fingerCircle = nullptr;
    float margin = 50;
    bool isTutorial = false;

    std::optional<colorlink::ConnectLevel> level_;
    colorlink::ConnectCoreModel model_;
    colorlink::BoardGeometry geometry_;
    colorlink::ConnectBoardView view_;
    // The touch that draws; the model's own tracking does not report the press's sound and guide.
    std::optional<int> trackedTouch_;
};
