// The classic colour-link screen (game 100, difficulties 0-6 and the daily challenge): it turns
// touches, the hint, the reset and the level change into calls of the classic board model and draws
// the model's state on the board, with the tutorial finger on difficulty 0 level 1, the completion
// ripple and sound, and the red blink followed by the mistake popup (or text 73) for a full but
// wrong board.
#pragma once

#include "engine/base/scene.h"
#include "engine/ui/layout.h"
#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/classic_connect_model.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "puzzles/line/colorlink/view/connect_layer_base.h"

class xjqz_layer_connect : public ConnectLayerBase {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_layer_connect* create(int gameId, int difficulty, int level);

    virtual bool init(int gameId, int difficulty, int level);

    // For tests and the scripted runs: what the screen shows.
    const colorlink::ClassicConnectModel& model() const { return model_; }
    const colorlink::BoardGeometry& geometry() const { return geometry_; }
    const colorlink::ConnectBoardView& view() const { return view_; }
    eng::ui::Layout* getInputBlocker() const { return inputBlocker; }

  protected:
    Press pressAt(int touchId, eng::Vec2 location) override;
    void dragTo(int touchId, eng::Vec2 location) override;
    void releaseAt(int touchId, eng::Vec2 location, bool cancelled) override;
    // The classic board claims every press, drawing or not.
    bool claimsSecondTouch() const override { return true; }
    bool boardHasHint() const override { return model_.hasHint(); }
    void giveHint() override;
    void resetBoard() override;
    void skipBoardTeaching() override { model_.skipTeaching(); }
    void buildBoard() override { localfunc_LayerConnect_initChessDataByID(); }
    void beforeLevelChange() override { inputBlocker->setTouchEnabled(false); }
    eng::Vec2 boardCentre(colorlink::CellPos cell) const override;
    const std::vector<colorlink::CellPos>* currentGuide() const override;
    int boardSize() const override { return model_.size(); }

  private:
    void localfunc_LayerConnect_initChessDataByID();
    void localfunc_LayerConnect_fengerShow(eng::Vec2 location, colorlink::CellPos cell);
    void redraw();
    void showRelease(const colorlink::ClassicReleaseResult& result);
    colorlink::CellPos cellUnder(eng::Vec2 location) const;

    eng::ui::Layout* boardWrapper = nullptr;
    float boardBottom = 569;
    eng::ui::Layout* inputBlocker = nullptr;
    float margin = 50;

    colorlink::ClassicConnectModel model_;
    colorlink::BoardGeometry geometry_;
    colorlink::ConnectBoardView view_;
};
