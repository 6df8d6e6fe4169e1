// Text measurement behind labels. The headless build uses fixed advances so layouts are the same on
// every machine; a window build installs metrics of real fonts.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Width of one code point.
    virtual float advance(char32_t codepoint, const std::string& fontName, float size) const = 0;
    // Distance between baselines when the label does not set one.
    virtual float lineHeight(const std::string& fontName, float size) const = 0;
};

// Half the font size for ASCII, the full size for CJK and full-width forms, 0.6 for the rest;
// a quarter for a space; line height 1.2 times the size.
class HeadlessFontMetrics : public FontMetrics {
  public:
    float advance(char32_t codepoint, const std::string& fontName, float size) const override;
    float lineHeight(const std::string& fontName, float size) const override;
};

FontMetrics& fontMetrics();
// Installs metrics (not owned); nullptr restores the headless ones.
void setFontMetrics(FontMetrics* metrics);

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on after it.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace eng
