// The headless renderer: draws nothing and records the commands of the last frame, in order.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

// Carries no data: its place in the recorded list is what tells where the matching clip ends.
struct ClipPop {};

using DrawCommand = std::variant<QuadCommand, TextCommand, ShapeCommand, ClipCommand, ClipPop>;

// Copies each command into one list, so clip pushes and pops keep their place among the draws and
// a reader can replay the frame from front to back.
class RecordingRenderer : public Renderer {
  public:
    void beginFrame(Size frameSize, const Viewport& viewport) override;
    void drawQuad(const QuadCommand& c) override { commands_.emplace_back(c); }
    void drawText(const TextCommand& c) override { commands_.emplace_back(c); }
    void drawShape(const ShapeCommand& c) override { commands_.emplace_back(c); }
    void pushClip(const ClipCommand& c) override { commands_.emplace_back(c); }
    void popClip() override { commands_.emplace_back(ClipPop{}); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    // The pointers lead into commands_ and keep draw order. Recording another command, beginFrame
    // or clear() can leave them dangling, so use them before the next frame.
    template <typename T>
    std::vector<const T*> commandsOf() const {
        std::vector<const T*> out;
        for (const DrawCommand& c : commands_)
            if (const T* p = std::get_if<T>(&c)) out.push_back(p);
        return out;
    }
    Size frameSize() const { return frameSize_; }
    const Viewport& viewport() const { return viewport_; }
    // Leaves the size and viewport of the last beginFrame as they were.
    void clear() { commands_.clear(); }

  private:
    std::vector<DrawCommand> commands_;
    Size frameSize_;
    Viewport viewport_;
};

}  // namespace eng
