// The desktop window: a resizable SDL window whose renderer draws the director's frames (presented
// at each frame's end), its input, and the message box shown as an SDL dialog.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"

namespace eng::sdl {

class SdlWindow {
  public:
    // `size` is the window's initial size in pixels. Check ok() before use.
    SdlWindow(const std::string& title, Size size, FontLibrary& fonts, SdlInput::Handlers handlers);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The drawable's size in pixels, the director's frame size.
    Size pixelSize() const;
    // Handles every waiting event. Without input only closing the window counts, so a scripted run
    // stays as its script says.
    void pollEvents(bool input = true);
    // Shows the engine's message box as an SDL dialog over this window.
    void installMessageBox();

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::string error_;
    bool ownsPresenter_ = false;
};

}  // namespace eng::sdl
