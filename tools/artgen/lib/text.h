// Short labels and glyphs drawn with FreeType, each character from the first font that has it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/lib/canvas.h"

namespace artgen {

class Fonts {
  public:
    // Opens the font files in fallback order. Throws std::runtime_error naming a file that cannot be read.
    explicit Fonts(const std::vector<std::string>& paths);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Draws UTF-8 `text` with its ink centred on `centre`. With a `pixelSize` the text shrinks until its
    // ink fits `box`; with 0 it is scaled so that its ink just fits `box`. Lines split at '\n'. Throws
    // std::runtime_error on bad UTF-8 or a character no font has.
    void draw(Canvas& canvas, const std::string& text, Vec2 centre, float pixelSize, Vec2 box,
              Colour colour) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::vector<char32_t> decodeUtf8(const std::string& text);

}  // namespace artgen
