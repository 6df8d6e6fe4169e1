/*
 * Text is decoded to code points, split into lines, rendered to separate glyph masks and measured
 * by its ink, then rendered again at other sizes until it fits, and at last blended onto the
 * canvas. Rendering looks up a face for each character without checking the result, so draw must
 * first make sure that every character has one. The faces are shared state: each render changes
 * their pixel size and current glyph, even though the methods are const, so one Fonts object must
 * not draw from two threads at once.
 */
#include "tools/artgen/lib/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace artgen {

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            throw std::runtime_error("bad UTF-8 in \"" + text + "\"");
        // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, leaving 3, and
        // (3 << 6) | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) throw std::runtime_error("bad UTF-8 in \"" + text + "\"");
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {
// Declared early so that Impl::render can name it as its return type.
struct Block;
}

struct Fonts::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;

    // Glyph index 0 means that the font lacks the character. Returns null when no font has it.
    FT_Face faceFor(char32_t cp) const {
        for (FT_Face f : faces)
            if (FT_Get_Char_Index(f, cp) != 0) return f;
        return nullptr;
    }

    Block render(const std::vector<std::vector<char32_t>>& lines, float size) const;
};

Fonts::Fonts(const std::vector<std::string>& paths) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType does not start");
    for (const std::string& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
            // The destructor does not run when a constructor throws, so the handles opened so far
            // are released here.
            for (FT_Face f : impl_->faces) FT_Done_Face(f);
            FT_Done_FreeType(impl_->library);
            throw std::runtime_error(path + ": cannot open the font");
        }
        impl_->faces.push_back(face);
    }
}

Fonts::~Fonts() {
    // Faces belong to the library, so they must be released before it.
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
    FT_Done_FreeType(impl_->library);
}

namespace {

// The mask has one byte a pixel, without row gaps. The position is the top left corner, with y
// growing down from the first baseline.
struct Placed {
    std::vector<std::uint8_t> mask;
    int w, h, x, y;
};

// Rendered glyph masks of a text block, with their ink bounds.
struct Block {
    std::vector<Placed> glyphs;
    // The bounds start inverted so that the first glyph sets all four. The maxima lie one past the
    // last ink pixel.
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    float inkWidth() const { return glyphs.empty() ? 0.0f : static_cast<float>(maxX - minX); }
    float inkHeight() const { return glyphs.empty() ? 0.0f : static_cast<float>(maxY - minY); }
};

}  // namespace

// Each line is walked twice: first to sum its advances, so that it can be centred on x 0, then to
// render its glyphs.
Block Fonts::Impl::render(const std::vector<std::vector<char32_t>>& lines, float size) const {
    for (FT_Face f : faces) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1.0f, std::round(size))));
    Block block;
    const float lineStep = size * 1.15f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float lineWidth = 0;
        for (char32_t cp : lines[li]) {
            FT_Face f = faceFor(cp);
            if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT) != 0) throw std::runtime_error("a glyph does not load");
            // FreeType gives advances in 64ths of a pixel, so 640 means 10 pixels.
            lineWidth += static_cast<float>(f->glyph->advance.x) / 64.0f;
        }
        float penX = -lineWidth / 2;
        int baseline = static_cast<int>(std::lround(static_cast<float>(li) * lineStep));
        for (char32_t cp : lines[li]) {
            FT_Face f = faceFor(cp);
            if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) throw std::runtime_error("a glyph does not render");
            const FT_Bitmap& bm = f->glyph->bitmap;
            int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            // A space has no bitmap but still moves the pen.
            if (w > 0 && h > 0) {
                // The glyph slot is overwritten by the next load, so its pixels are copied.
                // bitmap_top counts upwards from the baseline, hence the subtraction.
                Placed p{std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)),
                         w, h, static_cast<int>(std::lround(penX)) + f->glyph->bitmap_left,
                         baseline - f->glyph->bitmap_top};
                // Rows are copied one by one because the bitmap's pitch can differ from its width.
                for (int r = 0; r < h; ++r)
                    std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, w,
                                p.mask.begin() + static_cast<std::ptrdiff_t>(r) * w);
                block.minX = std::min(block.minX, p.x);
                block.minY = std::min(block.minY, p.y);
                block.maxX = std::max(block.maxX, p.x + w);
                block.maxY = std::max(block.maxY, p.y + h);
                block.glyphs.push_back(std::move(p));
            }
            penX += static_cast<float>(f->glyph->advance.x) / 64.0f;
        }
    }
    return block;
}

void Fonts::draw(Canvas& canvas, const std::string& text, Vec2 centre, float pixelSize, Vec2 box,
                 Colour colour) const {
    if (text.empty()) return;
    if (impl_->faces.empty()) throw std::runtime_error("text \"" + text + "\" but no font is given");
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (!impl_->faceFor(cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            throw std::runtime_error(std::string("no font has ") + hex + " of \"" + text + "\"");
        }
        lines.back().push_back(cp);
    }

    // A given size only shrinks to fit; no size scales the ink to fill the box. Hinting makes ink size
    // not quite proportional to pixel size, hence a few rounds.
    float size = pixelSize > 0 ? pixelSize : std::max(6.0f, box.y);
    Block block = impl_->render(lines, size);
    for (int round = 0; round < 6; ++round) {
        // The minimum of 1 prevents division by zero when there is no ink.
        float w = std::max(block.inkWidth(), 1.0f), h = std::max(block.inkHeight(), 1.0f);
        float factor = std::min(box.x / w, box.y / h);
        // Only the first round without a given size may enlarge the text. In a 40x20 box, ink of
        // 50x15 at size 20 gives factor 0.8 and size 16.
        if (pixelSize > 0 || round > 0) {
            // At size 6 or below the text is left as it is, even if its ink exceeds the box.
            if (factor >= 1.0f || size <= 6) break;
            // Sizes are rounded to whole pixels, so a tiny step could change nothing: 40 * 0.99
            // still renders at 40, while 40 * 0.97 renders at 39.
            factor = std::min(factor, 0.97f);
        }
        size = std::max(6.0f, size * factor);
        block = impl_->render(lines, size);
    }
    if (block.glyphs.empty()) return;
    // The middle of the ink moves to the centre: ink from -12 to 10 around centre 50 shifts by 51.
    int dx = static_cast<int>(std::lround(centre.x - static_cast<float>(block.minX + block.maxX) / 2));
    int dy = static_cast<int>(std::lround(centre.y - static_cast<float>(block.minY + block.maxY) / 2));
    for (const Placed& p : block.glyphs)
        canvas.blendMask(p.mask.data(), p.w, p.h, p.w, p.x + dx, p.y + dy, colour);
}

}  // namespace artgen
