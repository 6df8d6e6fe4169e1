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
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            throw std::runtime_error("bad UTF-8 in \"" + text + "\"");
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

struct Fonts::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;

    FT_Face faceFor(char32_t cp) const {
        for (FT_Face f : faces)
            if (FT_Get_Char_Index(f, cp) != 0) return f;
        return nullptr;
    }
};

Fonts::Fonts(const std::vector<std::string>& paths) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType does not start");
    for (const std::string& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
            for (FT_Face f : impl_->faces) FT_Done_Face(f);
            FT_Done_FreeType(impl_->library);
            throw std::runtime_error(path + ": cannot open the font");
        }
        impl_->faces.push_back(face);
    }
}

Fonts::~Fonts() {
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
    FT_Done_FreeType(impl_->library);
}

namespace {

struct Glyph {
    FT_Face face;
    unsigned index;
    float advance;
};

struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
};

// Lays out every line at `size`; returns the widest line and sets the ink box height of the block.
float layout(const std::vector<std::vector<char32_t>>& lines, const std::vector<FT_Face>& faces,
             const std::function<FT_Face(char32_t)>& faceFor, float size, std::vector<Line>& out) {
    for (FT_Face f : faces) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1.0f, std::round(size))));
    out.clear();
    float widest = 0;
    for (const auto& cps : lines) {
        Line line;
        for (char32_t cp : cps) {
            FT_Face f = faceFor(cp);
            unsigned index = FT_Get_Char_Index(f, cp);
            if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0)
                throw std::runtime_error("a glyph does not load");
            float adv = static_cast<float>(f->glyph->advance.x) / 64.0f;
            line.glyphs.push_back({f, index, adv});
            line.width += adv;
        }
        widest = std::max(widest, line.width);
        out.push_back(std::move(line));
    }
    return widest;
}

}  // namespace

void Fonts::draw(Canvas& canvas, const std::string& text, Vec2 centre, float pixelSize, float maxWidth,
                 float maxHeight, Colour colour) const {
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
    auto faceFor = [this](char32_t cp) { return impl_->faceFor(cp); };
    const float lineGap = 1.15f;
    std::vector<Line> laid;
    float size = pixelSize;
    for (;;) {
        float widest = layout(lines, impl_->faces, faceFor, size, laid);
        float tall = size * lineGap * static_cast<float>(lines.size());
        if ((widest <= maxWidth && tall <= maxHeight) || size <= 6) break;
        size = std::max(6.0f, size * std::min({0.95f, maxWidth / std::max(widest, 1.0f), maxHeight / tall}));
    }

    // Ink bounds of the whole block, measured from the rendered bitmaps, centre the glyphs by what shows.
    struct Placed {
        std::vector<std::uint8_t> mask;
        int w, h, x, y;
    };
    std::vector<Placed> placed;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (std::size_t li = 0; li < laid.size(); ++li) {
        float penX = -laid[li].width / 2;
        float baseline = static_cast<float>(li) * size * lineGap;
        for (const Glyph& g : laid[li].glyphs) {
            if (FT_Load_Glyph(g.face, g.index, FT_LOAD_RENDER) != 0)
                throw std::runtime_error("a glyph does not render");
            const FT_Bitmap& bm = g.face->glyph->bitmap;
            int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            if (w > 0 && h > 0) {
                Placed p{std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)),
                         w, h, static_cast<int>(std::lround(penX)) + g.face->glyph->bitmap_left,
                         static_cast<int>(std::lround(baseline)) - g.face->glyph->bitmap_top};
                for (int r = 0; r < h; ++r)
                    std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, w,
                                p.mask.begin() + static_cast<std::ptrdiff_t>(r) * w);
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x + w);
                maxY = std::max(maxY, p.y + h);
                placed.push_back(std::move(p));
            }
            penX += g.advance;
        }
    }
    if (placed.empty()) return;
    int dx = static_cast<int>(std::lround(centre.x - static_cast<float>(minX + maxX) / 2));
    int dy = static_cast<int>(std::lround(centre.y - static_cast<float>(minY + maxY) / 2));
    for (const Placed& p : placed) canvas.blendMask(p.mask.data(), p.w, p.h, p.w, p.x + dx, p.y + dy, colour);
}

}  // namespace artgen
