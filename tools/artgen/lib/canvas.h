// An RGBA raster with anti-aliased shape filling by signed distance.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/lib/art_list.h"

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
};

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Distance = std::function<float(Vec2)>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints `colour` over the pixels inside `shape`, with one pixel of coverage ramp at the edge.
    void fill(const Distance& shape, Colour colour);
    // Paints a coverage mask (0..255, row-major, maskW x maskH) with its top-left at (x, y).
    void blendMask(const std::uint8_t* mask, int maskW, int maskH, int pitch, int x, int y, Colour colour);
    // Paints one pixel with the given coverage (0..1) of `colour`; the pixel must lie inside.
    void blend(int x, int y, float coverage, Colour colour);
    // Copies `src` with its top-left at (x, y); pixels outside this canvas are dropped.
    void blit(const Canvas& src, int x, int y);

    // Straight (not premultiplied) 8-bit RGBA, row-major.
    std::vector<std::uint8_t> rgba() const;
    Colour pixel(int x, int y) const;

  private:
    int width_, height_;
    std::vector<float> premul_;  // premultiplied RGBA in 0..1
};

namespace sdf {
float box(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
float circle(Vec2 p, Vec2 centre, float radius);
float polygon(Vec2 p, const std::vector<Vec2>& points);
float capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
}  // namespace sdf

}  // namespace artgen
