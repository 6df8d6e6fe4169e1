// The ground every colour-link screen stands on (classic, bridge, wrap-around and hexagon boards):
// the frame's set-up with the line sheet and the tutorial flag, one swallowing touch listener, the
// drawing touch (a second finger never breaks a drag: its moves, release and cancel are not
// passed on), the press / drag / release / cancel flow, the hint charged only when the board has
// one to give, the reset, the skipped tutorial, the tutorial finger's demonstration of a guide
// path, the wrong-board follow-up (mistake popup or text-73 label) and the level change, in place
// or with the slide. Each screen supplies its board through the hooks below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/node.h"
#include "engine/base/scene.h"
#include "engine/base/touch.h"
#include "frame/layer_root.h"
#include "puzzles/line/colorlink/connect_level.h"
#include "puzzles/line/colorlink/guide_demo.h"

class ConnectLayerBase : public xjqz_layer_root {
  public:
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;

    // For tests and the scripted runs.
    eng::Node* getBoard() const { return board; }
    eng::Node* getFingerCircle() const { return fingerCircle; }
    bool tutorialRunning() const { return isTutorial; }
    std::optional<int> drawingTouch() const { return drawingTouch_; }
    // The centre of a cell in world space, where a touch presses it.
    eng::Vec2 cellCentre(colorlink::CellPos cell) const;

  protected:
    // How a press went: whether the listener claims the touch, and whether it now draws.
    struct Press {
        bool claimed = false;
        bool drawing = false;
    };

    // A scene holding a new layer of the type; the scene stays empty when the layer cannot start.
    template <class Layer>
    static eng::Scene* sceneOf(int gameId, int difficulty, int level) {
        eng::Scene* s = eng::Scene::create();
        if (Layer* layer = createOf<Layer>(gameId, difficulty, level)) s->addChild(layer);
        return s;
    }
    template <class Layer>
    static Layer* createOf(int gameId, int difficulty, int level) {
        auto* layer = new Layer();
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    // The frame's set-up for (game, difficulty, level), the line sheet, the tutorial flag (with
    // the skip button) and the touch listener. `board` is made by the screen afterwards.
    bool initConnectLayer(int gameId, int difficulty, int level, bool tutorial);

    // Touch flow of the listener; only the drawing touch reaches drag and release.
    bool onConnectTouchBegan(eng::Touch* touch);
    void onConnectTouchMoved(eng::Touch* touch);
    void onConnectTouchEnded(eng::Touch* touch, bool cancelled);

    // ---- what each screen supplies ----
    // A press of a free board (no touch draws) at a location in world space.
    virtual Press pressAt(int touchId, eng::Vec2 location) = 0;
    virtual void dragTo(int touchId, eng::Vec2 location) = 0;
    virtual void releaseAt(int touchId, eng::Vec2 location, bool cancelled) = 0;
    // Whether a press while another touch draws is claimed (and then ignored).
    virtual bool claimsSecondTouch() const { return false; }
    virtual bool boardHasHint() const = 0;
    virtual void giveHint() = 0;
    virtual void resetBoard() = 0;
    virtual void skipBoardTeaching() = 0;
    // Builds the board of the level the frame holds now; `board` was emptied.
    virtual void buildBoard() = 0;
    // Before a level change starts (the slide or the rebuild in place).
    virtual void beforeLevelChange() {}
    // Board coordinates of a cell's centre; positions just off the board are allowed.
    virtual eng::Vec2 boardCentre(colorlink::CellPos cell) const = 0;
    // The guide path the tutorial shows now and the board's size; none ends the demonstration.
    virtual const std::vector<colorlink::CellPos>* currentGuide() const = 0;
    virtual int boardSize() const = 0;

    // ---- shared pieces for the screens ----
    static void playEffect(const std::string& name);
    // The tutorial finger (moved onto the board) demonstrates the current guide and starts again
    // after its pause.
    void newGuideNext(bool press);
    // The player took the guide's first cell: the finger stops and hides until the next guide.
    void hideGuideFinger();
    // After the red blink of a full but wrong board: the mistake popup after 0.5 s while the stored
    // setting allows it, else text 73 as a label (tag 123) until the next press.
    void showWrongBoardFollowUp();
    void createMistakeLayer();
    void showWrongBoardLabel();

    eng::Node* board = nullptr;
    eng::Node* fingerCircle = nullptr;
    bool isTutorial = false;

  private:
    void rebuild();

    std::optional<int> drawingTouch_;
};
