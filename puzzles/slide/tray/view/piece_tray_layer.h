// The screen part that the hexagon-pieces and tangram layers share, as their models share the
// tray board: the board and backing nodes, the cell sprites with their resting colours, the piece
// nodes at tray scale in the tray layout, and everything a finger does to them (pick-up above the
// finger, drag with the live preview, let go with snap or a 0.08 s return, sounds 26, 41 and 42),
// the hint, the reset, the tutorial's highlights and finger, the "gare23" let-go and the slide to
// the next level with the new pieces growing from 0.01. A game layer builds its cells and units
// and draws its own preview, hint marks and highlights through the hooks below.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "engine/base/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"
#include "frame/layer_root.h"
#include "puzzles/slide/tray/tray_board.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class PieceTrayLayer : public xjqz_layer_root {
  public:
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_skipTeaching() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    // Drops the held piece: snap on its cells or back to the tray.
    void letGoPiece();
    // Removes everything the build made; the busy flag is left to the caller.
    void wipeTray();

    // For the screen's tests and scripts.
    const tray::Board& board() const { return board_; }
    const std::vector<eng::Node*>& pieces() const { return pieces_; }
    const std::vector<std::vector<eng::Sprite*>>& units() const { return units_; }
    const std::vector<eng::Sprite*>& cells() const { return cells_; }
    const std::vector<eng::Sprite*>& highlights() const { return highlights_; }
    const std::vector<eng::Vec2>& homes() const { return homes_; }
    eng::Node* boardNode() const { return boardNode_; }
    eng::Node* backingNode() const { return backingNode_; }
    eng::ui::ImageView* trayBacking() const { return trayBacking_; }
    float boardScale() const { return boardScale_; }
    float trayScale() const { return trayScale_; }
    float trayLine() const { return trayLine_; }
    bool busy() const { return busy_; }
    // The running animations and a piece move under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (busy_) out.emplace_back("a piece move is under way");
        return out;
    }
    // The layer position of a model point, and of cell k.
    eng::Vec2 toLayer(tray::Point p) const;
    eng::Vec2 cellPosition(int cell) const;

    // Colour int k of a colour-table record (red in its lowest byte); white without a record.
    static eng::Color3B colourInt(const TableRecord* record, int k);

    static constexpr int kActionTag = 220;
    static constexpr int kHeldZ = 15;
    static constexpr int kHighlightZ = 9;

  protected:
    // What differs between the games.
    struct Style {
        float pickRadius = 88;  // layer units from a unit
        float lift = 400;       // the held piece floats this far above the finger
        int trayBackingZ = -1;
        int highlightOpacity = 150;  // the highlights fade out and back to this
    };

    explicit PieceTrayLayer(Style style) : style_(style) {}

    // The frame's set-up and the shared parts of init: the tray line, the tutorial on level id 1,
    // the level built, the tray backing and the touch listener. The game layer loads its sheet and
    // registers "gare23" before, in its own order.
    bool initTray();

    // Builds the level of the frame's level id: the game reads it, makes the board and backing
    // nodes (makeBoardNodes), the cell sprites (addCell), the model (setBoard) and then calls
    // buildPieces.
    virtual void buildLevel() = 0;
    // The unit sprites of the piece at a tray position, added to its node; one per model unit.
    virtual std::vector<eng::Sprite*> makeUnits(eng::Node* piece, int position) = 0;
    // Shows the preview that the model just found (the previous one was ended).
    virtual void showPreview(const tray::Preview& preview) = 0;
    // A pulsing mark on a target cell of the tutorial piece, at the given layer position.
    virtual eng::Sprite* makeHighlight(int cell, int position) = 0;
    // The hint's mark on the units of the piece at a tray position, and its removal on a reset.
    virtual void markHint(int position) = 0;
    virtual void clearHintMarks(int /*position*/) {}

    // Builders for buildLevel.
    void makeBoardNodes();
    // A cell sprite in the board node at its board position, resting in `colour`.
    void addCell(eng::Sprite* cell, eng::Color3B colour);
    // The model and the map from model points to layer points (layer = origin + model x scale).
    void setBoard(tray::Board board, eng::Vec2 origin, float scale);
    // The pieces at their tray places (homes[i] for tray position i) at `trayScale`; the
    // tutorial's locks, highlights and finger when the tutorial flag is set.
    void buildPieces(const std::vector<eng::Vec2>& homes, float trayScale);
    void endPreview();
    // Where a unit at `offset` from its piece's origin (model units) sits in the piece node.
    eng::Vec2 unitPosition(tray::Point offset) const;

    Style style_;
    tray::Board board_;
    eng::Node* boardNode_ = nullptr;
    eng::Node* backingNode_ = nullptr;
    std::vector<eng::Sprite*> cells_;
    std::vector<eng::Color3B> restingColours_;
    std::vector<eng::Node*> pieces_;
    std::vector<std::vector<eng::Sprite*>> units_;
    std::vector<eng::Vec2> homes_;
    std::vector<eng::Sprite*> highlights_;
    eng::ui::ImageView* trayBacking_ = nullptr;
    float boardScale_ = 0.85f;
    float trayScale_ = 0.3f;
    float trayLine_ = 0;
    bool tutorial_ = false;

  private:
    void pickUp(int position, eng::Vec2 touch);
    void updatePreview();
    void finishIfSolved();
    void sendHome(int position, float seconds);
    void syncNames();
    void showTutorialStep();
    void removeHighlights();
    tray::Point toModel(eng::Vec2 layerPoint) const;

    eng::Vec2 origin_;
    float modelScale_ = 1;
    eng::Vec2 dragOffset_;
    bool busy_ = false;
    int touchCount_ = 0;
};
