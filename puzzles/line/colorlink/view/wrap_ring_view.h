// What the wrap-around board draws around its grid: the side, bottom and top bars with a gap at
// every wrapping row or column, the dotted gap markers reaching into the ring, the four corner
// frames, the ring arrows (copies of the wrap dots beyond the opposite edge), the ring squares and
// fade strips of the last refresh, and the partner circle over the cell a ring position stands for.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/node.h"
#include "puzzles/line/colorlink/wrap_connect_model.h"

namespace colorlink {

class WrapRingView {
  public:
    // Adds the bars, markers, corners, ring arrows and the hidden partner circle to `board`.
    void build(eng::Node* board, const WrapGeometry& geometry, const WrapConnectModel& model,
               eng::Color3B gridColour, float dotScale);
    void clear();

    // Replaces the ring squares and fade strips with those of `ring` and shows or hides the ring
    // arrows as it says.
    void show(const RingView& ring);
    // The partner circle for the finger at `location` (board space) over the touched position.
    void showPartner(const PartnerCircle& circle, eng::Vec2 location, int colour, std::uint8_t opacity);
    void hidePartner();

    // The arrow of a dot on a wrap cell; null for other cells.
    eng::Node* ringArrowAt(CellPos dot) const;
    eng::Node* partnerCircle() const { return partnerCircle_; }
    const std::vector<eng::Node*>& ringNodes() const { return ringNodes_; }

  private:
    void buildBars(const WrapConnectModel& model, eng::Color3B colour);
    void buildCorners(eng::Color3B colour);
    eng::Node* createVirtualWarpChooseLayer(eng::Color3B colour);
    eng::Node* createVirtualWarpLayout(eng::Color3B colour);

    struct Arrow {
        CellPos dot;
        eng::Node* node = nullptr;
    };

    eng::Node* board_ = nullptr;
    WrapGeometry geometry_;
    std::vector<Arrow> arrows_;
    std::vector<eng::Node*> ringNodes_;
    eng::Node* partnerCircle_ = nullptr;
};

}  // namespace colorlink
