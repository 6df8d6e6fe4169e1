/*
 * Composites distance-function shapes, 8-bit masks and other canvases into one float buffer, where
 * later calls paint over earlier ones. The fill and mask paths both reduce a shape to a coverage
 * per pixel and hand it to blend, while blit overwrites without blending. Colour stays multiplied
 * by alpha until pixel divides it out again, and rgba repeats that for the whole raster. The sdf
 * functions give the distances that fill expects, in pixels and negative inside.
 */
#include "tools/artgen/lib/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace artgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // Refuses a bad size before memory is taken; 8192 x 8192 already needs 268,435,456 floats.
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        throw std::invalid_argument("canvas size " + std::to_string(width) + "x" + std::to_string(height));
    premul_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
}

// Source-over on premultiplied values, with no bounds check. Opaque red at coverage 0.5 over
// opaque blue gives a = 0.5 and leaves (0.5, 0, 0.5, 1).
void Canvas::blend(int x, int y, float coverage, Colour colour) {
    float a = coverage * static_cast<float>(colour.a) / 255.0f;
    if (a <= 0) return;
    float* px = &premul_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         4];
    float inv = 1.0f - a;
    px[0] = static_cast<float>(colour.r) / 255.0f * a + px[0] * inv;
    px[1] = static_cast<float>(colour.g) / 255.0f * a + px[1] * inv;
    px[2] = static_cast<float>(colour.b) / 255.0f * a + px[2] * inv;
    px[3] = a + px[3] * inv;
}

void Canvas::fill(const Distance& shape, Colour colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The distance is taken at the pixel centre: -0.5 or less is full coverage, 0 is half
            // and 0.5 or more is none. A distance not measured in pixels would blur or harden the
            // edge.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, coverage, colour);
        }
}

void Canvas::blendMask(const std::uint8_t* mask, int maskW, int maskH, int pitch, int x, int y,
                       Colour colour) {
    for (int row = 0; row < maskH; ++row) {
        int ty = y + row;
        // Clipping has to happen here because blend indexes the buffer unchecked.
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < maskW; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::uint8_t m = mask[static_cast<std::ptrdiff_t>(row) * pitch + col];
            if (m) blend(tx, ty, static_cast<float>(m) / 255.0f, colour);
        }
    }
}

void Canvas::blit(const Canvas& src, int x, int y) {
    for (int row = 0; row < src.height_; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < src.width_; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            const float* s =
                &src.premul_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(src.width_) +
                              static_cast<std::size_t>(col)) *
                             4];
            float* d = &premul_[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(tx)) *
                                4];
            // Copies the raw floats, so clear source pixels erase what was here and nothing is
            // lost to rounding.
            std::copy(s, s + 4, d);
        }
    }
}

Colour Canvas::pixel(int x, int y) const {
    const float* px = &premul_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)) *
                               4];
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    float a = px[3];
    // Avoids dividing by zero. Otherwise a stored red of 0.25 at alpha 0.5 comes back as 0.5,
    // which rounds to 128.
    if (a <= 0) return {0, 0, 0, 0};
    return {byte(px[0] / a), byte(px[1] / a), byte(px[2] / a), byte(a)};
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<std::uint8_t> out(premul_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Colour c = pixel(x, y);
            std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x)) *
                            4;
            out[i] = c.r;
            out[i + 1] = c.g;
            out[i + 2] = c.b;
            out[i + 3] = c.a;
        }
    return out;
}

namespace sdf {

float box(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    // A radius above half the shorter side is cut to it: half size 10 x 5 with radius 20 uses 5,
    // giving fully round ends.
    radius = std::min({radius, halfSize.x, halfSize.y});
    float qx = std::abs(p.x - centre.x) - halfSize.x + radius;
    float qy = std::abs(p.y - centre.y) - halfSize.y + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(Vec2 p, Vec2 centre, float radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

// Needs at least one point, and neighbouring points must differ because each edge's squared length
// is a divisor. The last point joins the first.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e{v[j].x - v[i].x, v[j].y - v[i].y};
        Vec2 w{p.x - v[i].x, p.y - v[i].y};
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        Vec2 b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge covers a half-open range of y, so a corner shared by two edges is not counted
        // twice; an odd number of crossings means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    float len2 = ba.x * ba.x + ba.y * ba.y;
    // When both ends coincide the capsule becomes a circle instead of dividing by zero.
    float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - radius;
}

}  // namespace sdf
}  // namespace artgen
