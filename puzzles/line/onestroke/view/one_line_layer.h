// The one-stroke screen (game 600) on the puzzle frame. OneStrokeModel holds the nodes, the stroke,
// the judging of joins, the undo, the hint numbers and the two tutorial levels; this layer turns
// touches into its calls and draws it: nodes and edges in the level's colours, the loose and fixed
// pieces of the stroke, the pulse marker, ripples, the undo button, the hint numbers fading in, the
// dead-end popup, the teaching finger and the slide to the next level.
#pragma once

#include <map>
#include <vector>

#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "frame/layer_root.h"
#include "puzzles/line/onestroke/one_stroke_model.h"
#include "puzzles/line/onestroke/view/one_line_block.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class xjqz_one_line_layer : public xjqz_layer_root {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_one_line_layer* create(int gameId, int difficulty, int level);
    ~xjqz_one_line_layer() override;

    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_setSkipStste(bool on) override;
    void localfunc_LayerRoot_skipTeaching() override;
    void localfunc_LayerRoot_hideButtonCustom(bool animated) override;
    void localfunc_LayerRoot_showButtonCustom(bool animated) override;
    virtual bool init(int gameId, int difficulty, int level);

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void localfunc_OneLineRandomShuffle();
    void localfunc_OneLineStartParseData(int levelId);
    void localfunc_OneLineCreateChessBoard();
    void localfunc_OneLineWipeData();
    void localfunc_OneLineGameOver();
    void localfunc_OneLineCreateMistakeLayer();
    void localfunc_OneLineUpdateChangeValue(float dt);
    void onUndoPress();

    // For the screen's tests and scripts.
    const onestroke::OneStrokeModel& model() const { return model_; }
    const std::vector<xjqz_one_line_block*>& nodes() const { return nodes_; }
    const std::vector<eng::Sprite*>& edgeSprites() const { return edges_; }
    const std::vector<eng::Sprite*>& strokePieces() const { return pieces_; }
    eng::Sprite* pulseMarker() const { return pulse_; }
    eng::ui::Button* undoButton() const { return undo_; }
    std::vector<const eng::Node*> stepControls() const override {
        std::vector<const eng::Node*> out = xjqz_layer_root::stepControls();
        out.push_back(undo_);
        return out;
    }
    eng::Label* hintLabelOn(int nodeNumber) const;
    eng::Node* mistakeLayer() const { return mistake_; }
    eng::Color3B lightColour() const { return light_; }
    eng::Color3B darkColour() const { return dark_; }
    // Where node `number` stands, in the layer's space.
    eng::Vec2 nodeCentre(int number) const;

  protected:
    xjqz_one_line_layer() = default;
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

  private:
    void buildLevel(bool tutorial);
    void syncStroke();
    void syncLabels();
    void handle(const onestroke::StrokeResult& result);
    void applyCue(const onestroke::TutorialCue& cue);
    void fingerLoop(eng::Vec2 from, eng::Vec2 to);
    void ripple(eng::Vec2 at, float from, float to, std::uint8_t opacity, float seconds);
    void startRefresher();
    eng::Vec2 centreOf(int nodeIndex) const;

    onestroke::OneStrokeModel model_;
    onestroke::OneStrokeLevel level_;
    onestroke::OneStrokeGeometry geometry_;
    std::vector<xjqz_one_line_block*> nodes_;
    std::vector<eng::Sprite*> edges_;
    std::vector<eng::Sprite*> pieces_;
    std::map<int, eng::Label*> labels_;
    eng::Sprite* pulse_ = nullptr;
    eng::ui::Button* undo_ = nullptr;
    eng::Node* mistake_ = nullptr;
    eng::Color3B light_;
    eng::Color3B dark_;
    bool levelRead_ = false;
    bool createdOnTutorial_ = false;
};
