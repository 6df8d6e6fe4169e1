// The hexagon-board colour-link screen (game 100, difficulties 11 and up): the level comes from its
// hexagon level file, the board is a field of hexagon columns with six neighbours per cell, a drag
// that jumps over cells is completed along the A* gap route, segments turn to any angle, and a
// board whose colours are all joined with cells left empty blinks them red and shows the mistake
// popup (or its text-73 label). Tutorial on difficulty 11 level 1.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/scene.h"
#include "puzzles/line/colorlink/hexagon_connect_model.h"
#include "puzzles/line/colorlink/view/connect_core_layer.h"
#include "puzzles/line/colorlink/view/hex_board_view.h"

class LayerConnectHexagon : public ConnectCoreLayer {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static LayerConnectHexagon* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);

    // The number of the level file of a level id: its place among the hexagon difficulties.
    static int levelFileNumber(int levelId);

    // For tests and the scripted runs: what the screen shows.
    const colorlink::HexagonConnectModel& model() const { return model_; }
    const colorlink::HexGeometry& geometry() const { return geometry_; }
    const colorlink::HexBoardView& view() const { return view_; }
    float getCellSize() const { return cellSize; }

  protected:
    colorlink::ConnectCoreModel& core() override { return model_; }
    const colorlink::ConnectCoreModel& core() const override { return model_; }
    colorlink::CellPos positionAt(eng::Vec2 location) const override;
    void updateCellState() override { view_.show(model_); }
    void pulseDot(colorlink::CellPos dot) override { view_.pulseDot(dot); }
    void settleDot(colorlink::CellPos dot) override { view_.settleDot(dot); }
    void rippleAt(colorlink::CellPos dot, int colour) override { view_.completionRipple(dot, colour); }
    void addHintMarker(colorlink::CellPos cell) override { view_.addHintMarker(cell); }
    // A board whose colours are all joined with cells left empty: the red blink, then the popup
    // or the label.
    void afterRelease(const colorlink::ReleaseResult& result) override;
    void buildBoard() override;
    eng::Vec2 boardCentre(colorlink::CellPos cell) const override;

  private:
    void analyseData();
    void initCellData();

    float boardBottom = 485;
    float margin = 50;
    float cellSize = 0;

    std::optional<colorlink::ConnectLevel> level_;
    colorlink::HexagonConnectModel model_;
    colorlink::HexGeometry geometry_;
    colorlink::HexBoardView view_;
};
