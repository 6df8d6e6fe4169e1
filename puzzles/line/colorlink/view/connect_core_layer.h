// The screens of the shared colour-link board model (bridge, wrap-around and hexagon boards) on
// the layer base: the press, drag and release on the model, the completion sound, ripple and dot
// settling, the tutorial's next guide, the win, the hint and the reset. Each screen gives its
// model, its touch mapping and its drawing.
#pragma once

#include <vector>

#include "puzzles/line/colorlink/connect_core_model.h"
#include "puzzles/line/colorlink/view/connect_layer_base.h"

class ConnectCoreLayer : public ConnectLayerBase {
  protected:
    // The frame's set-up, then a plain `board` node and the board of the level.
    bool initWithBoard(int gameId, int difficulty, int level, bool tutorial);

    // ---- what each screen gives ----
    virtual colorlink::ConnectCoreModel& core() = 0;
    virtual const colorlink::ConnectCoreModel& core() const = 0;
    // The position under a location in world space (a cell, a ring position or kNoCell).
    virtual colorlink::CellPos positionAt(eng::Vec2 location) const = 0;
    // Draws the model's state.
    virtual void updateCellState() = 0;
    virtual void pulseDot(colorlink::CellPos dot) = 0;
    virtual void settleDot(colorlink::CellPos dot) = 0;
    virtual void rippleAt(colorlink::CellPos dot, int colour) = 0;
    virtual void addHintMarker(colorlink::CellPos cell) = 0;
    // Whether a refused press is claimed all the same (it then draws nothing).
    virtual bool claimsRefusedPress() const { return false; }
    // The finger circle (and what else follows the finger) for the location over the position.
    virtual void fengerShow(eng::Vec2 location, colorlink::CellPos position);
    // After a release that did not win.
    virtual void afterRelease(const colorlink::ReleaseResult& /*result*/) {}
    // Just before the frame's finish runs.
    virtual void beforeFinish() {}

    Press pressAt(int touchId, eng::Vec2 location) override;
    void dragTo(int touchId, eng::Vec2 location) override;
    void releaseAt(int touchId, eng::Vec2 location, bool cancelled) override;
    bool boardHasHint() const override { return core().hasHint(); }
    void giveHint() override;
    void resetBoard() override;
    void skipBoardTeaching() override { core().skipTeaching(); }
    const std::vector<colorlink::CellPos>* currentGuide() const override;
    int boardSize() const override { return core().size(); }

    void showRelease(const colorlink::ReleaseResult& result);
};
