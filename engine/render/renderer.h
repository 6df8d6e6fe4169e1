// The drawing back end a frame's visit talks to.
#pragma once

#include "engine/base/viewport.h"
#include "engine/render/draw_commands.h"

namespace eng {

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size /*frameSize*/, const Viewport& /*viewport*/) {}
    virtual void endFrame() {}
    virtual void drawQuad(const QuadCommand& command) = 0;
    virtual void drawText(const TextCommand& command) = 0;
    virtual void drawShape(const ShapeCommand& command) = 0;
    virtual void pushClip(const ClipCommand& command) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng
