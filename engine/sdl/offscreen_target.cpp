#include "engine/sdl/offscreen_target.h"

#include <SDL_image.h>

#include "engine/base/scene.h"
#include "engine/base/viewport.h"

namespace eng::sdl {

OffscreenTarget::OffscreenTarget(int width, int height, FontLibrary& fonts) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) return;
    renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts);
}

OffscreenTarget::~OffscreenTarget() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::drawScene(Scene* scene, Size designSize) {
    if (!renderer_) return;
    const Size frame{static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    renderer_->beginFrame(frame, showAllViewport(frame, designSize));
    if (scene) scene->visit(*renderer_, DrawContext{});
    renderer_->endFrame();
    SDL_RenderFlush(sdl_);
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool OffscreenTarget::savePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) *error = "no surface";
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng::sdl
