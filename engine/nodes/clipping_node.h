// Shows its children only inside (or, inverted, only outside) the rectangle of a stencil node.
#pragma once

#include "engine/base/node.h"

namespace eng {

// The clip is the axis-aligned rectangle of the stencil in the stencil's space: the bounds of a
// draw node's shapes, or any other node's content rectangle. Rectangles are clipped exactly.
class ClippingNode : public Node {
  public:
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Kept for callers; the rectangle clip has no alpha test.
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    // The stencil's rectangle in this node's space.
    Rect getClipRect() const;

    void visit(Renderer& renderer, const DrawContext& parent) override;

  private:
    Rect stencilRect() const;

    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace eng
