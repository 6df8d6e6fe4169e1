/*
 * Replays a render texture's recorded commands into a temporary offscreen target and returns the
 * encoded image bytes. RenderTextureEncoder plugs this into RenderTexture for as long as it lives
 * and puts the previous encoder back afterwards.
 */
#include "engine/sdl/render_texture_encoder.h"

#include "engine/sdl/offscreen_target.h"

namespace eng::sdl {

std::optional<std::string> drawRecorded(FontLibrary& fonts, const std::vector<DrawCommand>& commands,
                                        int width, int height, Color4B clear, RenderTexture::Format format,
                                        bool withAlpha) {
    OffscreenTarget target(width, height, fonts);
    // Also the way out for a zero or negative width or height, for which the target makes no
    // surface.
    if (!target.ok()) return std::nullopt;
    SdlRenderer& r = target.renderer();
    r.setClearColor(clear);
    // One design unit is one pixel of the texture.
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    Viewport whole;
    whole.rect = {0, 0, size.width, size.height};
    r.beginFrame(size, whole);
    r.replay(commands);
    r.endFrame();
    // Queued drawing has to reach the surface before encode reads it.
    SDL_RenderFlush(r.sdlRenderer());
    return target.encode(format == RenderTexture::Format::JPG, withAlpha);
}

RenderTextureEncoder::RenderTextureEncoder(FontLibrary& fonts) {
    // The lambda holds the fonts by reference, not a copy.
    previous_ = RenderTexture::setEncoder([&fonts](const std::vector<DrawCommand>& commands, int w, int h,
                                                   Color4B clear, RenderTexture::Format f, bool alpha) {
        return drawRecorded(fonts, commands, w, h, clear, f, alpha);
    });
}

RenderTextureEncoder::~RenderTextureEncoder() {
    // Restoring the saved encoder works for nested installers when they are destroyed in reverse
    // order of creation.
    RenderTexture::setEncoder(std::move(previous_));
}

}  // namespace eng::sdl
