// The wrap-around colour-link screen (game 100, difficulties 9 and 10): the board of the shared
// colour-link model with wrap pairs and the ring around it. Touches in the ring act on the cells
// they stand for; a path leaving a wrap cell across its edge goes on at its partner. It draws the
// grid, the bars with their gaps, the ring arrows, squares and fade strips, the finger circle and
// the partner circle, and runs the two-part tutorial on difficulty 9 level 1.
#pragma once

#include <optional>

#include "engine/base/scene.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "puzzles/line/colorlink/view/connect_core_layer.h"
#include "puzzles/line/colorlink/view/wrap_ring_view.h"
#include "puzzles/line/colorlink/wrap_connect_model.h"

class LayerConnectWarp : public ConnectCoreLayer {
  public:
    static eng::Scene* scene(int gameId, int difficulty, int level);
    static LayerConnectWarp* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);
    void localfunc_LayerRoot_useHint() override;

    // For tests and the scripted runs: what the screen shows.
    const colorlink::WrapConnectModel& model() const { return model_; }
    const colorlink::WrapGeometry& geometry() const { return geometry_; }
    const colorlink::ConnectBoardView& view() const { return view_; }
    const colorlink::WrapRingView& ring() const { return ring_; }
    float getBoardBottom() const { return boardBottom; }

  protected:
    colorlink::ConnectCoreModel& core() override { return model_; }
    const colorlink::ConnectCoreModel& core() const override { return model_; }
    colorlink::CellPos positionAt(eng::Vec2 location) const override;
    void updateCellState() override;
    void pulseDot(colorlink::CellPos dot) override;
    void settleDot(colorlink::CellPos dot) override;
    void rippleAt(colorlink::CellPos dot, int colour) override { view_.completionRipple(dot, colour); }
    void addHintMarker(colorlink::CellPos cell) override { view_.addHintMarker(cell); }
    // The press is claimed either way; a refused one draws nothing.
    bool claimsRefusedPress() const override { return true; }
    void fengerShow(eng::Vec2 location, colorlink::CellPos position) override;
    void beforeFinish() override;
    void giveHint() override;
    void buildBoard() override;
    eng::Vec2 boardCentre(colorlink::CellPos cell) const override;

  private:
    void analyseData();
    void initCellData();

    float boardBottom = 700;
    float margin = 10;

    std::optional<colorlink::WrapLevel> level_;
    colorlink::WrapConnectModel model_;
    colorlink::WrapGeometry geometry_;
    colorlink::ConnectBoardView view_;
    colorlink::WrapRingView ring_;
};
