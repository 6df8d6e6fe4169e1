// The engine's renderer on an SDL_Renderer: a window's or a software surface's. Sprites, colour
// quads, labels, draw-node shapes and rectangular clips, drawn through the show-all viewport with
// black letter-box bars.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/recording_renderer.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_fonts.h"

namespace eng::sdl {

class SdlRenderer : public Renderer {
  public:
    // Neither is owned; both outlive the renderer.
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Size frameSize, const Viewport& viewport) override;
    void endFrame() override;
    void drawQuad(const QuadCommand& c) override;
    void drawText(const TextCommand& c) override;
    void drawShape(const ShapeCommand& c) override;
    void pushClip(const ClipCommand& c) override;
    void popClip() override;

    // Draws recorded commands (a render texture's) in their order.
    void replay(const std::vector<DrawCommand>& commands);

    // The colour under the scene inside the design area.
    void setClearColor(Color4B color) { clear_ = color; }
    // A window presents each frame at its end; an offscreen target keeps the pixels.
    void setPresentOnEnd(bool present) { present_ = present; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Design point to target pixel (origin top-left) under the current frame's viewport.
    SDL_FPoint toPixel(Vec2 designPoint) const;
    // Drops the decoded images and the cached text; the next frame loads what it draws again.
    void clearCaches();

  private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* textureOf(const Texture2D& texture);
    const TextEntry* textOf(const std::string& line, bool bold, int pixelSize);
    void fillPolygon(const std::vector<Vec2>& points, const AffineTransform& t, SDL_Color color);
    void fillTexturedPolygon(const ShapeCommand& c, SDL_Color color);
    SDL_Rect pixelRect(const ClipCommand& c) const;
    SDL_Rect currentClip() const;
    void strokePolyline(const std::vector<Vec2>& points, bool closed, float width, const AffineTransform& t,
                        SDL_Color color);
    void applyClip();
    void trimTextCache();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    Size frame_;
    Viewport viewport_;
    Color4B clear_{0, 0, 0, 255};
    bool present_ = false;
    std::uint64_t frame_count_ = 0;
    std::unordered_map<std::string, SDL_Texture*> images_;  // nullptr: could not be decoded
    std::unordered_map<std::string, TextEntry> texts_;
    std::vector<SDL_Rect> clips_;
    // An inverted clip keeps what it encloses until its pop, then draws it once in each of the (up
    // to four) rectangles around the hidden one.
    struct Inverted {
        ClipCommand clip;
        std::vector<DrawCommand> commands;
        int depth = 0;  // clips opened inside it and not yet closed
    };
    std::unique_ptr<Inverted> inverted_;
};

}  // namespace eng::sdl
