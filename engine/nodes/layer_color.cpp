/*
 * Draws one untextured quad across the content size, tinted by the colour and opacity of the draw
 * context; each fuller factory builds on the simpler one and only stores its values on the node.
 */
#include "engine/nodes/layer_color.h"

#include "engine/render/renderer.h"

namespace eng {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* l = create();
    l->setColor(color.rgb());
    // Alpha is split from the colour and kept as the node's opacity.
    l->setOpacity(color.a);
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = create(color);
    l->setContentSize({width, height});
    return l;
}

void LayerColor::draw(Renderer& renderer, const DrawContext& context) {
    QuadCommand q;
    q.dest = {0, 0, getContentSize().width, getContentSize().height};
    q.transform = context.transform;
    q.color = Color4B(context.color, context.opacity);
    q.node = this;
    renderer.drawQuad(q);
}

}  // namespace eng
