// Turns SDL events into the engine's input: the left mouse button is one finger (press, drag,
// release) in design coordinates through the letter box, Escape is the host's back press, typed
// text and editing keys go to whoever takes keyboard text (an edit box).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/base/math.h"

namespace eng::sdl {

class SdlInput {
  public:
    struct Handlers {
        std::function<void()> back;
        std::function<void()> quit;
        // Typed text (UTF-8); "\b" for Backspace and "\n" for Return.
        std::function<void(const std::string&)> text;
        std::function<void()> background;
        std::function<void()> foreground;
        // The window's drawable changed size (pixels).
        std::function<void(Size)> resized;
    };
    static constexpr int kMouseTouchId = 0;

    explicit SdlInput(Handlers handlers) : handlers_(std::move(handlers)) {}

    // `windowSize` is in the window's own units (mouse coordinates); `pixelSize` is the drawable's,
    // which differs on high-density screens. Touches go to the director's event dispatcher.
    void handle(const SDL_Event& event, Size windowSize, Size pixelSize);
    // Mouse coordinates to design coordinates under the director's frame and design sizes.
    static Vec2 toDesign(Vec2 mouse, Size windowSize, Size pixelSize);
    bool pressed() const { return pressed_; }

  private:
    Handlers handlers_;
    bool pressed_ = false;
    bool minimized_ = false;
};

}  // namespace eng::sdl
