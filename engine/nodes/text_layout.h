// Splits text into lines for a label: at line breaks, and at a wrap width (between words, or inside
// a word or a run of CJK text that does not fit).
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    Size size;  // widest line by the lines' total height
    float lineHeight = 0;
};

// wrapWidth 0 wraps only at line breaks; lineHeight 0 takes the font's.
TextLayout layoutText(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth,
                      float lineHeight);

}  // namespace eng
