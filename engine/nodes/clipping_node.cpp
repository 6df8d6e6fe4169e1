/*
 * Limits the drawing of a subtree to one rectangle taken from a stencil node, which is held by
 * reference and not added as a child. visit pushes a clip command, lets Node draw the subtree and
 * pops the clip again, with stencilRect supplying the rectangle in the stencil's own space.
 */
#include "engine/nodes/clipping_node.h"

#include <algorithm>

#include "engine/nodes/draw_node.h"
#include "engine/render/renderer.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    c->autorelease();
    c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) {
    stencil_ = RefPtr<Node>(stencil);
}

Rect ClippingNode::stencilRect() const {
    if (auto* d = dynamic_cast<DrawNode*>(stencil_.get())) {
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const ShapeCommand& s : d->getShapes()) {
            for (Vec2 p : s.points) {
                // Dots and segments reach beyond their points by their radius, while a circle's
                // points already lie on its rim. A segment from (0, 0) to (10, 0) with radius 2
                // gives the rectangle (-2, -2, 14, 4).
                float r = s.kind == ShapeKind::Dot || s.kind == ShapeKind::Segment ? s.radius : 0;
                // The first point seeds the bounds; starting from zero would stretch them to the
                // origin.
                if (!any) {
                    x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
                    any = true;
                }
                x0 = std::min(x0, p.x - r);
                y0 = std::min(y0, p.y - r);
                x1 = std::max(x1, p.x + r);
                y1 = std::max(y1, p.y + r);
            }
        }
        return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
    }
    return {0, 0, stencil_->getContentSize().width, stencil_->getContentSize().height};
}

Rect ClippingNode::getClipRect() const {
    if (!stencil_) return {};
    return stencil_->getNodeToParentTransform().applyToRect(stencilRect());
}

void ClippingNode::visit(Renderer& renderer, const DrawContext& parent) {
    if (!isVisible()) return;
    if (!stencil_) {
        // Without a stencil nothing shows, unless inverted.
        if (inverted_) Node::visit(renderer, parent);
        return;
    }
    ClipCommand clip;
    clip.rect = stencilRect();
    // The stencil is placed as if it were a child: its own transform applies first, then this
    // node's, then the parent's.
    clip.transform = parent.transform * getNodeToParentTransform() * stencil_->getNodeToParentTransform();
    clip.inverted = inverted_;
    clip.node = this;
    renderer.pushClip(clip);
    Node::visit(renderer, parent);
    // Each push needs its pop after the subtree, or the clip would carry over to nodes drawn
    // later.
    renderer.popClip();
}

}  // namespace eng
