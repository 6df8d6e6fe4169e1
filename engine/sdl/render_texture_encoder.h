// Render textures saved with real pixels: the recorded commands drawn in a software surface.
#pragma once

#include "engine/nodes/render_texture.h"
#include "engine/sdl/sdl_fonts.h"

namespace eng::sdl {

// Encodes the commands as RenderTexture::saveToFile asks; nothing when no surface can be made.
std::optional<std::string> drawRecorded(FontLibrary& fonts, const std::vector<DrawCommand>& commands,
                                        int width, int height, Color4B clear, RenderTexture::Format format,
                                        bool withAlpha);

// Installs drawRecorded as the render textures' encoder while it lives; the fonts outlive it.
class RenderTextureEncoder {
  public:
    explicit RenderTextureEncoder(FontLibrary& fonts);
    ~RenderTextureEncoder();
    RenderTextureEncoder(const RenderTextureEncoder&) = delete;
    RenderTextureEncoder& operator=(const RenderTextureEncoder&) = delete;

  private:
    RenderTexture::Encoder previous_;
};

}  // namespace eng::sdl
