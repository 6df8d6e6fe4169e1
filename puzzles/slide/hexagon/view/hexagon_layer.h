// The hexagon-pieces screen (game 200) on the shared piece tray. hexagon::Board decides every
// pick-up, fit, drop, hint and reset; this layer reads the level file, draws the cells in their
// row colours over their backings, the pieces in the piece and border colours, the live preview
// (free cells under the held piece at opacity 100 in its colour), the hint marks and the
// tutorial's highlights.
#pragma once

#include <array>
#include <vector>

#include "puzzles/slide/hexagon/hex_board.h"
#include "puzzles/slide/tray/view/piece_tray_layer.h"

class xjqz_hexagon_layer : public PieceTrayLayer {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_hexagon_layer* create(int gameId, int difficulty, int level);
    ~xjqz_hexagon_layer() override;

    virtual bool init(int gameId, int difficulty, int level);

    void localfunc_createHexagonChessBoard();
    void localfunc_HexagonWipeData();
    void localfunc_HexagonLetGoBlock() { letGoPiece(); }

    // The fill and edge colours by tray position (variety = position + 1).
    static const std::array<eng::Color3B, 10>& pieceColours();
    static const std::array<eng::Color3B, 10>& borderColours();
    // The variety whose piece colour is exactly `colour`; 1 when none is.
    static int localfunc_getHexagonVarietyByColor(eng::Color3B colour);
    // The piece colour of varieties 2 to 10; that of variety 1 for any other value.
    static eng::Color3B localfunc_getHexagonColorByVariety(int variety);

    const std::vector<eng::Sprite*>& backings() const { return backings_; }

    static constexpr int kHintMarkTag = 1;

  protected:
    xjqz_hexagon_layer();
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

    void buildLevel() override;
    std::vector<eng::Sprite*> makeUnits(eng::Node* piece, int position) override;
    void showPreview(const tray::Preview& preview) override;
    eng::Sprite* makeHighlight(int cell, int position) override;
    void markHint(int position) override;
    void clearHintMarks(int position) override;

  private:
    std::vector<eng::Sprite*> backings_;
};
