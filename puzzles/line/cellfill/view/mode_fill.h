// The cell-filling screen (game 700) on the puzzle frame. FillModel decides every step of the path,
// the win and the hint; this layer turns touches into its calls, draws the cells, the path's squares
// and bridges, the hint's see-through steps, the win ripple and the finger demonstration of the
// first level.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/line/cellfill/fill_model.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class xjqz_mode_fill : public xjqz_layer_root {
  public:
    static eng::Scene* localfunc_scene(int gameId, int pack, int level);
    static xjqz_mode_fill* create(int gameId, int pack, int level);
    ~xjqz_mode_fill() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;
    virtual bool init(int gameId, int pack, int level);
    virtual void localfunc_onTouchMove(eng::Touch* touch, eng::Event* event);
    virtual void localfunc_onTouchEnd(eng::Touch* touch, eng::Event* event);

    void localfunc_ModeFill_parseData();
    void localfunc_ModeFill_initData();
    eng::ui::ImageView* localfunc_ModeFill_getCell(cellfill::Cell position) const;
    void localfunc_ModeFill_touchMove(eng::Vec2 location);
    void localfunc_ModeFill_drawCells();
    void localfunc_ModeFill_drawCellBetweenPoints(cellfill::Cell from, cellfill::Cell to, bool hint);
    void localfunc_ModeFill_deleteAllDrawCells();
    void localfunc_hint();
    void localfunc_ModeFill_checkShowNewGuide(bool withHint);
    void localfunc_ModeFill_startTeaching();
    void localfunc_ModeFill_stopTeaching();

    // For the screen's tests and scripts.
    const cellfill::FillModel& model() const { return model_; }
    const cellfill::FillGeometry& geometry() const { return geometry_; }
    eng::Node* boardNode() const { return board_; }
    const std::vector<eng::ui::Layout*>& connectors() const { return connectors_; }
    int hintWidgetCount() const { return hintWidgets_; }
    eng::Color3B pathColour() const;

    static constexpr int kHintTickTag = 7001;

  protected:
    xjqz_mode_fill() = default;

  private:
    eng::ui::Layout* solidBox(float width, float height, float x, float y, int z);
    void updateHint();
    void win();

    cellfill::FillModel model_;
    cellfill::FillLevel level_;
    cellfill::FillGeometry geometry_;
    eng::Node* board_ = nullptr;
    std::vector<eng::ui::ImageView*> cellImages_;
    std::vector<eng::ui::Layout*> connectors_;
    std::vector<std::pair<cellfill::Cell, cellfill::Cell>> hintSteps_;
    std::size_t hintTick_ = 0;
    int hintWidgets_ = 0;
    bool teachingScheduled_ = false;
};
