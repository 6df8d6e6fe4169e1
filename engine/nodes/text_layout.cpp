/*
 * Breaks text into measured lines in a single pass over decoded code points, so multi-byte
 * characters are not cut. Each paragraph between newlines is emitted whole, or wrapped greedily by
 * adding up advances and going back to the last break point on overflow. Empty text still gives
 * one empty line, and "a\n" gives two.
 */
#include "engine/nodes/text_layout.h"

#include <algorithm>

#include "engine/nodes/font_metrics.h"

namespace eng {

namespace {
// From U+2E80 on, where the CJK blocks begin, a line may break after any character without a
// space.
bool breaksAnywhere(char32_t c) {
    return c >= 0x2E80;
}
}  // namespace

TextLayout layoutText(const std::string& text, const std::string& font, float size, float wrap,
                      float lineHeight) {
    const FontMetrics& m = fontMetrics();
    TextLayout out;
    out.lineHeight = lineHeight > 0 ? lineHeight : m.lineHeight(font, size);
    std::u32string all = decodeUtf8(text);
    auto flush = [&](const std::u32string& line) {
        float w = 0;
        for (char32_t c : line) w += m.advance(c, font, size);
        out.lines.push_back(encodeUtf8(line));
        out.lineWidths.push_back(w);
    };
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string para = all.substr(start, end - start);
        // Drops the carriage return of a CRLF line ending so that it is neither measured nor
        // drawn.
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        if (wrap <= 0) {
            flush(para);
        } else {
            std::u32string line;
            float width = 0;
            std::size_t lastBreak = std::u32string::npos;  // index in `line` after which it may break
            for (char32_t c : para) {
                float adv = m.advance(c, font, size);
                // A character wider than the wrap width still gets a line of its own, because an
                // empty line is never wrapped.
                if (width + adv > wrap && !line.empty()) {
                    if (c == U' ') {  // a space at the wrap point just ends the line
                        flush(line);
                        line.clear();
                        width = 0;
                        lastBreak = std::u32string::npos;
                        continue;
                    }
                    // Text after the last break moves to the next line. With advances of 10 and a
                    // wrap of 50, "ab cdef" overflows at "e": "ab" is emitted without its space
                    // and "cd" carries over with width 20. Without a break point the word is split
                    // right here.
                    std::u32string rest;
                    if (lastBreak != std::u32string::npos) {
                        rest = line.substr(lastBreak + 1);
                        line.resize(lastBreak + 1);
                    }
                    while (!line.empty() && line.back() == U' ') line.pop_back();
                    flush(line);
                    line = rest;
                    width = 0;
                    for (char32_t r : line) width += m.advance(r, font, size);
                    // The carried text lies after the last break point, so it contains none.
                    lastBreak = std::u32string::npos;
                }
                line.push_back(c);
                width += adv;
                if (c == U' ' || breaksAnywhere(c)) lastBreak = line.size() - 1;
            }
            flush(line);
        }
        if (end == all.size()) break;
        start = end + 1;
    }
    float widest = 0;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    out.size = {widest, out.lineHeight * static_cast<float>(out.lines.size())};
    return out;
}

}  // namespace eng
