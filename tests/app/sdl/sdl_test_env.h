// SDL for the backend's tests: the libraries started once per test binary with no display, and
// helpers to read pixels of surfaces.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "app/runner/screen_check.h"
#include "engine/sdl/sdl_system.h"

namespace eng::sdl::test {

inline void ensureSdl() {
    static eng::sdl::SdlSystem system(false);
    ASSERT_TRUE(system.ok()) << system.error();
}

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline Rgba rgbaOf(std::uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
}

// Within `tolerance` on every channel.
inline bool near(Rgba a, Rgba b, int tolerance = 6) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// The contrast ratio of two colours as the screen check measures it, from 1 to 21 (alpha ignored).
inline double contrast(Rgba a, Rgba b) {
    auto pack = [](Rgba c) {
        return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
               static_cast<std::uint32_t>(c.b) << 8 | static_cast<std::uint32_t>(c.a);
    };
    return contrastRatio(pack(a), pack(b));
}

inline std::string str(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A surface converted to RGBA32; pixel() reads it.
class Image {
  public:
    explicit Image(SDL_Surface* s) {
        if (s) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    static Image load(const std::string& path) { return Image(IMG_Load(path.c_str())); }
    ~Image() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& o) noexcept : surface_(o.surface_) { o.surface_ = nullptr; }

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba pixel(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace eng::sdl::test
