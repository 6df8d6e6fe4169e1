// A solid rectangle of colour and opacity, full-window by default.
#pragma once

#include "engine/base/layer.h"

namespace eng {

class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    LayerColor();

    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void draw(Renderer& renderer, const DrawContext& context) override;
};

}  // namespace eng
