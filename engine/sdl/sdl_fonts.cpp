/*
 * Opens fonts on demand and turns a line of text into one surface, switching face where the Latin
 * font lacks a glyph. runs splits the line by face, renderLine draws each run and joins them on a
 * common baseline, and advance and lineSkip give the matching measurements. All of them get their
 * fonts from font(), which caches by face and size. TtfFontMetrics measures at one reference size
 * and scales, so labels of many sizes do not each open a font.
 */
#include "engine/sdl/sdl_fonts.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/log.h"

namespace eng::sdl {

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

FontLibrary::~FontLibrary() {
    // After TTF_Quit the library behind the fonts is gone and closing them is no longer valid, so
    // they are left alone.
    if (!TTF_WasInit()) return;
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
}

bool FontLibrary::isBold(std::string_view fontName) {
    std::string lower(fontName);
    // Going through unsigned char matters: tolower is undefined for negative values, which UTF-8
    // bytes can be in a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("bold") != std::string::npos;
}

const std::string& FontLibrary::fileOf(FontFace face) const {
    switch (face) {
        case FontFace::LatinBold:
            return files_.latinBold;
        case FontFace::Cjk:
            return files_.cjk;
        case FontFace::Latin:
            break;
    }
    return files_.latin;
}

TTF_Font* FontLibrary::font(FontFace face, int pixelSize) {
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int f = static_cast<int>(face);
    auto key = std::make_pair(f, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    // Failure is remembered per face, not per size: once a file fails to open, other sizes of that
    // face get nullptr without another attempt or log line.
    TTF_Font* opened = failed_[f] ? nullptr : TTF_OpenFont(fileOf(face).c_str(), pixelSize);
    if (!opened && !failed_[f]) {
        failed_[f] = true;
        logWarn("fonts: cannot open '", fileOf(face), "' (", TTF_GetError(), "); its text falls back");
    }
    open_[key] = opened;
    return opened;
}

FontFace FontLibrary::faceFor(char32_t cp, bool bold) {
    const FontFace latin = bold ? FontFace::LatinBold : FontFace::Latin;
    // ASCII is taken to be in the Latin face, which spares the glyph lookup for ordinary text.
    if (cp < 0x80) return latin;
    TTF_Font* primary = font(latin, kProbeSize);
    if (primary && TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp))) return latin;
    TTF_Font* cjk = font(FontFace::Cjk, kProbeSize);
    if (cjk && TTF_GlyphIsProvided32(cjk, static_cast<Uint32>(cp))) return FontFace::Cjk;
    // Neither face has the glyph, so the Latin font draws its missing-glyph shape.
    return latin;
}

std::vector<GlyphRun> FontLibrary::runs(std::string_view line, bool bold) {
    std::vector<GlyphRun> out;
    // Neighbouring code points with the same face are merged: "Hi 你好!" gives "Hi ", "你好" and "!"
    // when the Latin face lacks the two Chinese characters.
    for (char32_t cp : decodeUtf8(line)) {
        FontFace face = faceFor(cp, bold);
        std::string bytes = encodeUtf8(std::u32string_view(&cp, 1));
        if (out.empty() || out.back().face != face)
            out.push_back({face, std::move(bytes)});
        else
            out.back().text += bytes;
    }
    return out;
}

// Works in two passes, because the size of the result is known only after each run has been
// rendered. Fonts are shared through the cache, so the style is set again for every run; otherwise
// an emboldened CJK font would stay bold for later text. The caller owns the returned surface.
SDL_Surface* FontLibrary::renderLine(std::string_view line, bool bold, int pixelSize) {
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const GlyphRun& run : runs(line, bold)) {
        TTF_Font* f = font(run.face, pixelSize);
        // Falls back from the run's face to the Latin face of the same weight, then to plain
        // Latin; with none of them the run is dropped.
        if (!f) f = font(bold ? FontFace::LatinBold : FontFace::Latin, pixelSize);
        if (!f) f = font(FontFace::Latin, pixelSize);
        if (!f) continue;
        // The CJK face has no bold file: embolden it.
        TTF_SetFontStyle(f, run.face == FontFace::Cjk && bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(f)});
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(f));
        // The part of the run below its baseline.
        descent = std::max(descent, s->h - TTF_FontAscent(f));
    }
    SDL_Surface* out = nullptr;
    if (width > 0)
        out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (Piece& p : pieces) {
        if (out) {
            // Copies colour and alpha unchanged. Blending onto the transparent surface would
            // darken the soft glyph edges.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            // Lines up the baselines: runs with ascent 30, height 38 and ascent 28, height 40 need
            // 30 + 12 = 42 rows, and the second starts at row 2.
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &at);
        }
        x += p.surface->w;
        // Freed even when no output surface could be made.
        SDL_FreeSurface(p.surface);
    }
    return out;
}

float FontLibrary::advance(char32_t cp, bool bold, int pixelSize) {
    TTF_Font* f = font(faceFor(cp, bold), pixelSize);
    // With no font the width is estimated, so layout still gets a usable number: 12 pixels at size
    // 20.
    if (!f) return pixelSize * 0.6f;
    int adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &adv) != 0)
        return pixelSize * 0.6f;
    return static_cast<float>(adv);
}

float FontLibrary::lineSkip(bool bold, int pixelSize) {
    TTF_Font* f = font(bold ? FontFace::LatinBold : FontFace::Latin, pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : pixelSize * 1.2f;
}

float TtfFontMetrics::advance(char32_t cp, const std::string& fontName, float size) const {
    // A glyph 32 pixels wide at the reference size of 64 measures 32 * 16 / 64 = 8 at size 16.
    return fonts_.advance(cp, FontLibrary::isBold(fontName), kReferenceSize) * size / kReferenceSize;
}

float TtfFontMetrics::lineHeight(const std::string& fontName, float size) const {
    return fonts_.lineSkip(FontLibrary::isBold(fontName), kReferenceSize) * size / kReferenceSize;
}

}  // namespace eng::sdl
