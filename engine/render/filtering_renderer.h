// A renderer that passes every command on to another one except those of the nodes a predicate
// leaves out: draws a scene as it would look without some of its nodes, without touching the tree.
#pragma once

#include <functional>

#include "engine/render/renderer.h"

namespace eng {

class FilteringRenderer : public Renderer {
  public:
    using Skip = std::function<bool(const Node*)>;
    FilteringRenderer(Renderer& inner, Skip skip) : inner_(inner), skip_(std::move(skip)) {}

    void beginFrame(Size frameSize, const Viewport& viewport) override {
        inner_.beginFrame(frameSize, viewport);
    }
    void endFrame() override { inner_.endFrame(); }
    void drawQuad(const QuadCommand& c) override {
        if (!skip_(c.node)) inner_.drawQuad(c);
    }
    void drawText(const TextCommand& c) override {
        if (!skip_(c.node)) inner_.drawText(c);
    }
    void drawShape(const ShapeCommand& c) override {
        if (!skip_(c.node)) inner_.drawShape(c);
    }
    // Clips always pass, so what stays is clipped as before.
    void pushClip(const ClipCommand& c) override { inner_.pushClip(c); }
    void popClip() override { inner_.popClip(); }

  private:
    Renderer& inner_;
    Skip skip_;
};

}  // namespace eng
