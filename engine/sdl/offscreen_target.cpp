/*
 * Renders scenes into a memory surface and reads the result back as packed pixels or encoded image
 * files. The constructor builds a chain of surface, SDL software renderer and SdlRenderer, each
 * drawing into the one before. drawScene runs one frame through that chain and flushes it, after
 * which the pixel readers and encoders work straight from the surface.
 */
#include "engine/sdl/offscreen_target.h"

#include <SDL_image.h>

#include "engine/base/scene.h"
#include "engine/base/viewport.h"
#include "engine/render/filtering_renderer.h"

namespace eng::sdl {

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // The stream keeps just a pointer, so the string has to outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Output is append-only, so a seek moves nothing and reports the end, which is also the
    // position a tell request expects.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL2 expects the number of objects written, not the number of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

// Each failed step returns early and leaves renderer_ null, which is what ok() tests. Whatever was
// made before the failure is still released by the destructor.
OffscreenTarget::OffscreenTarget(int width, int height, FontLibrary& fonts) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) return;
    renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts);
}

// Torn down in reverse order of creation: renderer_ uses sdl_, and sdl_ draws into surface_.
OffscreenTarget::~OffscreenTarget() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::drawScene(Scene* scene, Size designSize, const std::function<bool(const Node*)>& skip) {
    if (!renderer_) return;
    const Size frame{static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    FilteringRenderer filtered(*renderer_, skip);
    // Without a skip function the filter is bypassed and commands go directly to the renderer.
    Renderer& out = skip ? static_cast<Renderer&>(filtered) : *renderer_;
    out.beginFrame(frame, showAllViewport(frame, designSize));
    if (scene) scene->visit(out, DrawContext{});
    out.endFrame();
    // SDL may queue draw calls; the flush makes them land in the surface before anyone reads its
    // pixels.
    SDL_RenderFlush(sdl_);
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, so 255, 128, 0, 255
    // packs to 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::vector<std::uint32_t> OffscreenTarget::pixels() const {
    std::vector<std::uint32_t> out;
    if (!surface_) return out;
    out.reserve(static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y) {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < surface_->w; ++x, p += 4)
            out.push_back((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                          (std::uint32_t{p[2]} << 8) | p[3]);
    }
    return out;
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

std::optional<std::string> OffscreenTarget::encode(bool jpeg, bool withAlpha) const {
    if (!surface_) return std::nullopt;
    SDL_Surface* source = surface_;
    SDL_Surface* opaque = nullptr;
    // JPEG has no alpha channel, so both JPEG and opaque PNG go through a 24-bit copy that this
    // method must free.
    if (jpeg || !withAlpha) {
        opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
        if (!opaque) return std::nullopt;
        source = opaque;
    }
    std::string out;
    SDL_RWops* rw = stringWriter(out);
    // The argument 1 after rw has SDL_image close the stream, and the close callback frees it. 90
    // is the JPEG quality.
    int failed = rw ? (jpeg ? IMG_SaveJPG_RW(source, rw, 1, 90) : IMG_SavePNG_RW(source, rw, 1)) : -1;
    if (opaque) SDL_FreeSurface(opaque);
    if (failed != 0 || out.empty()) return std::nullopt;
    return out;
}

}  // namespace eng::sdl
