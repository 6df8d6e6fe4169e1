/*
 * Measures text for labels and converts between UTF-8 and code points. fontMetrics returns the
 * installed metrics, or a built-in object with fixed ratios when none is installed. setFontMetrics
 * only swaps a global pointer, so the installed object must live until it is replaced.
 */
#include "engine/nodes/font_metrics.h"

namespace eng {

namespace {
HeadlessFontMetrics& headless() {
    static HeadlessFontMetrics m;
    return m;
}
FontMetrics* g_metrics = nullptr;

// Tests whole ranges: U+4E2D is wide, while the half-width forms from U+FF61 on are not.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}
}  // namespace

float HeadlessFontMetrics::advance(char32_t c, const std::string&, float size) const {
    // The space must be tested before the ASCII range that contains it. At size 20 a space is 5
    // wide, 'A' 10, U+4E2D 20 and U+00E9 12.
    if (c == U' ') return size * 0.25f;
    if (c < 0x80) return size * 0.5f;
    if (isWide(c)) return size;
    return size * 0.6f;
}

float HeadlessFontMetrics::lineHeight(const std::string&, float size) const {
    return size * 1.2f;
}

FontMetrics& fontMetrics() {
    return g_metrics ? *g_metrics : headless();
}
void setFontMetrics(FontMetrics* metrics) {
    g_metrics = metrics;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the sequence length; 0 marks a byte that cannot start
        // one.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length check also catches a sequence cut off by the end of the text, before its
        // bytes are read.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, and each later byte adds six. E2 82 AC
        // goes from 0x2 to 0x82 to 0x20AC.
        char32_t cp = len == 1 ? c : (c & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Picks one to four bytes by the size of the code point; 0x20AC takes the three-byte branch and
// gives E2 82 AC.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace eng
