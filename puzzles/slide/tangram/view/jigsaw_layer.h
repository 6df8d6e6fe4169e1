// The tangram screen (game 400) on the shared piece tray. tangram::Board decides every pick-up,
// shape-matched fit, drop, hint and reset; this layer reads the size record and the level file,
// draws the silhouette's triangles over their backings in the cell colour, the pieces' units
// with their artwork by variety and rotation, the edge-colour preview of a fitting place, the hint
// frames and the tutorial's highlights.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "puzzles/slide/tangram/tangram_board.h"
#include "puzzles/slide/tray/view/piece_tray_layer.h"

class xjqz_jigsaw_layer : public PieceTrayLayer {
  public:
    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_jigsaw_layer* create(int gameId, int difficulty, int level);
    ~xjqz_jigsaw_layer() override;

    virtual bool init(int gameId, int difficulty, int level);

    void localfunc_JigsawStartParseData(int levelId);
    void localfunc_JigsawCreateChessBoard();
    void localfunc_JigsawWipeData();
    void localfunc_JigsawLetGoBlock() { letGoPiece(); }

    // The fill colours by tray position.
    static const std::array<eng::Color3B, 10>& pieceColours();
    // The artwork number of a piece colour; 1 for a colour not in the table.
    static int localfunc_JigsawGetVarietyByColor(eng::Color3B colour);
    // The edge colour of a piece colour; that of tray position 0 for a colour not in the table.
    static eng::Color3B localfunc_JigsawGetOpacityByColor(eng::Color3B colour);
    // The artwork frame of a unit of a variety with a rotation (0, 90, 180 or 270); variety 11 is
    // the hint's.
    static std::string unitFrame(int variety, int rotation);

    const tangram::Sizes& sizes() const { return sizes_; }

    static constexpr int kPictureTag = 1;
    static constexpr int kHintVariety = 11;

  protected:
    xjqz_jigsaw_layer();
    template <class Layer>
    friend Layer* createPuzzleLayer(int, int, int);

    void buildLevel() override;
    std::vector<eng::Sprite*> makeUnits(eng::Node* piece, int position) override;
    void showPreview(const tray::Preview& preview) override;
    eng::Sprite* makeHighlight(int cell, int position) override;
    void markHint(int position) override;

  private:
    tangram::Sizes sizes_;
};
