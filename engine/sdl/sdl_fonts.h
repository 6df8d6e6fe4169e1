// TrueType fonts for labels: the Debian fonts picked by the label's font name, with a per-glyph-run
// fallback to a CJK font so Chinese text never draws as empty boxes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nodes/font_metrics.h"

namespace eng::sdl {

enum class FontFace { Latin = 0, LatinBold = 1, Cjk = 2 };

// Where the setup installs the fonts (fonts-dejavu-core, fonts-wqy-microhei).
struct FontFiles {
    std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string latinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

// A part of a line drawn with one face.
struct GlyphRun {
    FontFace face;
    std::string text;
};

// Needs TTF_Init before use. Opened fonts stay until destruction.
class FontLibrary {
  public:
    explicit FontLibrary(FontFiles files = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Names with "bold" in them (any case) take the bold face.
    static bool isBold(std::string_view fontName);
    // Nullptr when the face's file cannot be opened (logged once per face).
    TTF_Font* font(FontFace face, int pixelSize);
    // Splits a line into runs: code points the Latin face lacks go to the CJK face when it has them.
    std::vector<GlyphRun> runs(std::string_view line, bool bold);
    // The line in white on transparent, ARGB; nullptr for an empty line or when no font opens.
    SDL_Surface* renderLine(std::string_view line, bool bold, int pixelSize);
    // Horizontal advance of one code point and the baseline distance, in pixels at pixelSize.
    float advance(char32_t codepoint, bool bold, int pixelSize);
    float lineSkip(bool bold, int pixelSize);

  private:
    // Glyph coverage does not depend on the size: probe at one.
    static constexpr int kProbeSize = 32;
    FontFace faceFor(char32_t codepoint, bool bold);
    const std::string& fileOf(FontFace face) const;

    FontFiles files_;
    std::map<std::pair<int, int>, TTF_Font*> open_;
    bool failed_[3] = {false, false, false};
};

// Label metrics from the real fonts, so a label's lines and size match what the renderer draws.
class TtfFontMetrics : public FontMetrics {
  public:
    explicit TtfFontMetrics(FontLibrary& fonts) : fonts_(fonts) {}
    float advance(char32_t codepoint, const std::string& fontName, float size) const override;
    float lineHeight(const std::string& fontName, float size) const override;

  private:
    // Measured at one size and scaled, so every size shares one set of opened fonts.
    static constexpr int kReferenceSize = 64;
    FontLibrary& fonts_;
};

}  // namespace eng::sdl
