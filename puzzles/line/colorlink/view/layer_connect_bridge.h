// The colour-link screen with bridge cells (game 100, difficulties 7 and 8), on the shared
// colour-link board model: it turns touches, the hint, the reset and the level change into model
// calls and draws the model's state (tints, segments, bridge lanes, dots, finger circle), with the
// tutorial finger on difficulty 7 level 1 and the completion ripple and sound.
#pragma once

#include <optional>

#include "engine/base/scene.h"
#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/connect_core_model.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "puzzles/line/colorlink/view/connect_core_layer.h"
#include "puzzles/line/colorlink/view/connect_effects.h"

class LayerConnectBridge : public ConnectCoreLayer {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static LayerConnectBridge* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);

    // For tests and the scripted runs: what the screen shows.
    const colorlink::ConnectCoreModel& model() const { return model_; }
    const colorlink::BoardGeometry& geometry() const { return geometry_; }
    const colorlink::ConnectBoardView& view() const { return view_; }

  protected:
    colorlink::ConnectCoreModel& core() override { return model_; }
    const colorlink::ConnectCoreModel& core() const override { return model_; }
    colorlink::CellPos positionAt(eng::Vec2 location) const override;
    void updateCellState() override { view_.showCore(model_.cellViews()); }
    void pulseDot(colorlink::CellPos dot) override {
        colorlink::pulseDot(view_.dotAt(dot), view_.dotScale());
    }
    void settleDot(colorlink::CellPos dot) override { view_.settleDot(dot); }
    void rippleAt(colorlink::CellPos dot, int colour) override { view_.completionRipple(dot, colour); }
    void addHintMarker(colorlink::CellPos cell) override { view_.addHintMarker(cell); }
    void buildBoard() override;
    eng::Vec2 boardCentre(colorlink::CellPos cell) const override;

  private:
    void analyseData();
    void initCellData();

    float boardBottom = 569;
    float margin = 50;

    std::optional<colorlink::ConnectLevel> level_;
    colorlink::ConnectCoreModel model_;
    colorlink::BoardGeometry geometry_;
    colorlink::ConnectBoardView view_;
};
