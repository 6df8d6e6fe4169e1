// A software surface with its own SDL renderer: draws frames with no display at all and saves them
// as PNG files (screenshots of headless runs and tests).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace eng::sdl {

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height, FontLibrary& fonts);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SdlRenderer& renderer() { return *renderer_; }
    // Draws the scene as the director's frame would, at this target's size, without advancing time.
    // With `skip`, the commands of the nodes it names are left out (the scene as it looks without them).
    void drawScene(Scene* scene, Size designSize, const std::function<bool(const Node*)>& skip = {});
    // RGBA of one pixel (origin top-left); 0 outside the surface.
    std::uint32_t pixel(int x, int y) const;
    // Every pixel as pixel() packs it, row by row from the top.
    std::vector<std::uint32_t> pixels() const;
    bool savePng(const std::string& path, std::string* error) const;
    // The pixels as a PNG (with or without alpha) or a JPEG file's bytes; nothing when encoding fails.
    std::optional<std::string> encode(bool jpeg, bool withAlpha) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng::sdl
