/*
 * Renders one list item to a new canvas, in layers from back to front. The shadow colour is
 * settled first, because the drop and the height of the body follow from it. The switch then
 * describes the shape as distance functions, which mostly go through paintLayers for shadow,
 * border and fill, and it may also change the body and text box. Text is drawn afterwards from
 * those two values, and the strike goes over everything. The distance lambdas hold references to
 * locals of drawItem and run only while it is still active.
 */
#include "tools/artgen/lib/draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

// Scales the colour channels and keeps alpha, so a darkened see-through fill stays equally
// see-through. A channel of 200 at 0.72 becomes 144.
Colour scaled(Colour c, float f) {
    auto ch = [f](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// A colour listed with alpha 0 therefore counts as not given.
bool set(Colour c) {
    return c.a > 0;
}

// The area a shape occupies once a drop shadow of `drop` pixels is taken off its bottom.
struct Body {
    // Top-left corner and size in pixels. Text is centred on this area, so a case in drawItem can
    // move its text by replacing the body once its shape is painted.
    float x, y, w, h;
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

// Paints `shape` (positioned for a body at the given vertical offset) as shadow, border and fill.
void paintLayers(Canvas& canvas, const Item& item, float drop, float borderWidth,
                 const std::function<float(Vec2, float)>& shapeAt) {
    // The shadow is the same outline moved down and goes first, so an opaque fill leaves only the
    // strip below the shape visible.
    if (drop > 0) canvas.fill([&](Vec2 p) { return shapeAt(p, drop); }, item.shadow);
    if (set(item.border) && borderWidth > 0 && item.fill.a < 255) {
        // A see-through fill must not show the border through it: fill the inside (reaching one pixel
        // under the border, so no seam shows), then paint the border as a ring.
        canvas.fill([&](Vec2 p) { return shapeAt(p, 0) + borderWidth - 1; }, item.fill);
        // The ring is centred half a border width inside the edge. With a width of 4, distances 0
        // and -4 both map to 0 and -2 maps to -2, so the band lies wholly within the shape.
        canvas.fill([&](Vec2 p) { return std::abs(shapeAt(p, 0) + borderWidth / 2) - borderWidth / 2; },
                    item.border);
    } else if (set(item.border) && borderWidth > 0) {
        // An opaque fill can simply cover the middle of a solid border-coloured shape. Adding the
        // width to the distance shrinks the outline: with a width of 4 the fill begins where the
        // shape's distance is -4.
        canvas.fill([&](Vec2 p) { return shapeAt(p, 0); }, item.border);
        canvas.fill([&](Vec2 p) { return shapeAt(p, 0) + borderWidth; }, item.fill);
    } else {
        canvas.fill([&](Vec2 p) { return shapeAt(p, 0); }, item.fill);
    }
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> v;
    // Outer and inner corners alternate, starting straight up since y grows downwards. Five points
    // give ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = -std::numbers::pi_v<float> / 2 +
                  static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

// An arrow along u (0..length, tip at length) across v (0..breadth).
std::vector<Vec2> arrowPoints(float length, float breadth) {
    // The head is limited by both measures, so a long arrow keeps a compact head and a short one
    // keeps some shaft. For 100 x 50 it is min(55, 45) = 45 long, starting at 55, with a shaft 19
    // thick and an inset of 2 from the edges.
    float head = std::min(length * 0.55f, breadth * 0.9f);
    float shaft = breadth * 0.38f;
    float mid = breadth / 2, inset = breadth * 0.04f;
    return {{inset, mid - shaft / 2}, {length - head, mid - shaft / 2}, {length - head, inset},
            {length - inset, mid},    {length - head, breadth - inset}, {length - head, mid + shaft / 2},
            {inset, mid + shaft / 2}};
}

}  // namespace

Canvas drawItem(const Item& given, const Fonts& fonts) {
    // Works on a copy, because the shadow colour is resolved in place below.
    Item item = given;
    using ShadowKind = Item::ShadowKind;
    // For buttons and icons the default kind replaces any shadow colour already in the item; other
    // shapes keep theirs under the default kind. This must be settled before the drop is computed
    // from it.
    bool darker =
        item.shadowKind == ShadowKind::Darker || (item.shadowKind == ShadowKind::Default &&
                                                  (item.shape == Shape::Button || item.shape == Shape::Icon));
    if (darker) item.shadow = scaled(item.fill, 0.72f);
    if (item.shadowKind == ShadowKind::None) item.shadow = {0, 0, 0, 0};
    Canvas canvas(item.width, item.height);
    const float W = static_cast<float>(item.width), H = static_cast<float>(item.height);
    const float small = std::min(W, H);
    // A button 100 high with a shadow drops 7 pixels, another shape 6, and small images at least
    // 2. Without a shadow the drop is 0 and the body takes the full height.
    float drop =
        set(item.shadow) ? std::max(2.0f, std::round(H * (item.shape == Shape::Button ? 0.07f : 0.06f))) : 0;
    Body body{0, 0, W, H - drop};
    float defaultBorder = std::max(2.0f, std::round(small / 20));
    // A width of 0 is a real choice and switches the border off in paintLayers; only negative
    // values take the default, which is 5 for a shorter side of 100.
    float bw = item.borderWidth >= 0 ? item.borderWidth : defaultBorder;
    // The box the ink of an unsized text fills.
    Vec2 textBox{body.w * 0.84f, body.h * 0.4f};

    auto boxShape = [&](float radius) {
        // The radius is captured by value because the outer lambda's parameter is gone by the time
        // the distance is evaluated; body is captured by reference and must stay unchanged until
        // painting is done.
        return [&, radius](Vec2 p, float dy) {
            return sdf::box(p, {body.centre().x, body.centre().y + dy}, {body.w / 2, body.h / 2}, radius);
        };
    };

    // Only Rect, Panel, Nine, Icon, Button and Circle pass the drop on to paintLayers; the other
    // cases paint no shadow.
    switch (item.shape) {
        case Shape::Rect:
            paintLayers(canvas, item, drop, bw, boxShape(item.radius >= 0 ? item.radius : 0));
            break;
        case Shape::Panel:
        case Shape::Nine:
        case Shape::Icon: {
            float factor = item.shape == Shape::Panel ? 0.2f : item.shape == Shape::Nine ? 0.25f : 0.22f;
            // The default radius follows the shorter side of the body, after the drop is taken
            // off. A shadowed icon of 100 x 100 has a body 94 high and so a radius of about 20.7.
            paintLayers(canvas, item, drop, bw,
                        boxShape(item.radius >= 0 ? item.radius : std::min(body.w, body.h) * factor));
            if (item.shape == Shape::Icon) {
                float m = std::min(body.w, body.h);
                textBox = {m * 0.62f, m * 0.55f};
            }
            break;
        }
        case Shape::Outline: {
            // A rounded frame with a see-through middle, for nine-slice borders drawn over a board.
            float t = item.borderWidth >= 0 ? item.borderWidth : std::max(2.0f, std::round(small * 0.08f));
            float r = item.radius >= 0 ? item.radius : small * 0.2f;
            canvas.fill(
                [&](Vec2 p) {
                    // The stroke's centre line runs t / 2 inside the image so that its outer edge
                    // just touches the border. With a shorter side of 100, t is 8 and the band
                    // spans 42 to 50 pixels from the centre along that side. The radius belongs to
                    // the centre line: 20 there gives 24 outside and 16 inside.
                    return std::abs(sdf::box(p, {W / 2, H / 2}, {W / 2 - t / 2, H / 2 - t / 2}, r)) - t / 2;
                },
                item.fill);
            break;
        }
        case Shape::Corner: {
            // A square with only its top-left corner rounded; the game turns it for the other corners.
            float r = item.radius >= 0 ? item.radius : small * 0.5f;
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) {
                float d = sdf::box(p, {W / 2, H / 2}, {W / 2, H / 2}, 0);
                // Only the square of side r at the top left is also cut by the circle; max keeps
                // what lies in both shapes. The other three corners stay sharp.
                if (p.x < r && p.y < r) d = std::max(d, sdf::circle(p, {r, r}, r));
                return d;
            });
            break;
        }
        case Shape::Dots: {
            // A row of round dots as tall as the image, one dot every two heights.
            float r = H / 2;
            canvas.fill(
                [&](Vec2 p) {
                    // The remainder folds the row into one cell of width 2 H with its dot in the
                    // middle. For an image 40 x 10 the dots sit at x = 10 and 30 with radius 4; a
                    // width that is not a multiple of 2 H ends in a partial cell.
                    float cell = std::fmod(p.x, 2 * H);
                    return sdf::circle({cell, p.y}, {H, r}, r * 0.8f);
                },
                item.fill);
            break;
        }
        case Shape::Fade: {
            // Full colour at the start edge, fading to clear at the far edge along dir.
            for (int y = 0; y < item.height; ++y)
                for (int x = 0; x < item.width; ++x) {
                    float fx = (static_cast<float>(x) + 0.5f) / W, fy = (static_cast<float>(y) + 0.5f) / H;
                    // Positions are taken at pixel centres, so the ends are never quite full or
                    // clear: four pixels fading right get coverages 0.875, 0.625, 0.375 and 0.125,
                    // each then scaled by the fill's alpha.
                    float t = item.dir == Direction::Right  ? fx
                              : item.dir == Direction::Left ? 1 - fx
                              : item.dir == Direction::Down ? fy
                                                            : 1 - fy;
                    canvas.blend(x, y, 1 - t, item.fill);
                }
            break;
        }
        case Shape::Pipe: {
            // Arms from the centre to each open side; two neighbouring sides join in a quarter arc
            // about their shared corner, so the centre line meets each side at its middle.
            float t = item.radius >= 0 ? item.radius * 2 : small * 0.36f;
            bool u = item.open.find('u') != std::string::npos, d = item.open.find('d') != std::string::npos;
            bool l = item.open.find('l') != std::string::npos, r = item.open.find('r') != std::string::npos;
            Vec2 c{W / 2, H / 2};
            auto pipe = [&](Vec2 p, float) {
                // The bend applies only to exactly two letters, one vertical and one horizontal.
                // For "dr" in a 100 x 100 image the arc is centred on (100, 100) with radius 50,
                // so it passes through (100, 50) and (50, 100).
                if (item.open.size() == 2 && (u || d) && (l || r))
                    return std::abs(sdf::circle(p, {l ? 0 : W, u ? 0 : H}, small / 2)) - t / 2;
                // This disc rounds the end of a single arm and also hides the joint. Two opposite
                // arms both have distance 0 where they meet at the centre, so without the disc a
                // border would be drawn across the pipe there.
                float dist = sdf::circle(p, c, t / 2);
                if (u) dist = std::min(dist, sdf::box(p, {c.x, H / 4}, {t / 2, H / 4}, 0));
                if (d) dist = std::min(dist, sdf::box(p, {c.x, H * 0.75f}, {t / 2, H / 4}, 0));
                if (l) dist = std::min(dist, sdf::box(p, {W / 4, c.y}, {W / 4, t / 2}, 0));
                if (r) dist = std::min(dist, sdf::box(p, {W * 0.75f, c.y}, {W / 4, t / 2}, 0));
                return dist;
            };
            paintLayers(canvas, item, 0, bw, pipe);
            break;
        }
        case Shape::Triangle: {
            // A right triangle with its legs on the left and bottom edges.
            std::vector<Vec2> tri = {{0, 0}, {W, H}, {0, H}};
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) { return sdf::polygon(p, tri); });
            textBox = {W * 0.3f, H * 0.3f};
            // Moves the text into the wide lower-left part: its centre becomes (0.3 W, 0.7 H),
            // which lies below the slanted edge.
            body = {0, H * 0.4f, W * 0.6f, H * 0.6f};
            break;
        }
        case Shape::Lattice: {
            // The lines of a 9 x 9 grid on clear ground: thin between cells, border-width thick around
            // every 3 x 3 box and the outside, so a number grid can lie under it.
            float bold = bw, thin = std::max(1.0f, std::round(bw / 3));
            canvas.fill(
                [&](Vec2 p) {
                    float d = 1e9f;
                    for (int k = 0; k <= 9; ++k) {
                        float half = (k % 3 == 0 ? bold : thin) / 2;
                        float x = W * static_cast<float>(k) / 9, y = H * static_cast<float>(k) / 9;
                        x = std::clamp(x, half, W - half);
                        y = std::clamp(y, half, H - half);
                        // The smallest distance joins all the lines into one shape, so crossings
                        // of a see-through fill are painted once and do not turn darker.
                        d = std::min({d, std::abs(p.x - x) - half, std::abs(p.y - y) - half});
                    }
                    return d;
                },
                item.fill);
            break;
        }
        case Shape::Bricks: {
            // Four courses of two bricks each, every other course shifted by half a brick, with the
            // mortar lines on the picture's edges half as wide: copies laid side by side or stacked
            // continue the bond without a seam.
            const Colour mortar = set(item.border) ? item.border : scaled(item.fill, 0.6f);
            const float course = H / 4, brick = W / 2;
            canvas.fill([&](Vec2 p) { return sdf::box(p, {W / 2, H / 2}, {W / 2, H / 2}, 0); }, item.fill);
            canvas.fill(
                [&](Vec2 p) {
                    // Keeps the row within the four courses even if the division rounds up at the
                    // lower edge.
                    const float row = std::clamp(std::floor(p.y / course), 0.0f, 3.0f);
                    const float bed = std::min(p.y - row * course, (row + 1) * course - p.y);
                    const float shift = std::fmod(row, 2.0f) * brick / 2;
                    // Adding W, which is exactly two bricks, keeps the remainder from going
                    // negative left of the shift without moving any joint. With W = 100 the joints
                    // fall at 0, 50 and 100 in even rows and at 25 and 75 in odd ones.
                    const float along = std::fmod(p.x - shift + W, brick);
                    const float joint = std::min(along, brick - along);
                    // Half the mortar lies on each side of a line, so a line on the picture's edge
                    // keeps only its inner half.
                    return std::min(bed, joint) - bw / 2;
                },
                mortar);
            break;
        }
        case Shape::Planks: {
            // Four boards across a rounded square, `border` coloured gaps between them.
            const Colour gap = set(item.border) ? item.border : scaled(item.fill, 0.6f);
            const float r = item.radius >= 0 ? item.radius : small * 0.1f;
            auto outer = [&](Vec2 p) { return sdf::box(p, {W / 2, H / 2}, {W / 2, H / 2}, r); };
            canvas.fill(outer, item.fill);
            canvas.fill(
                [&](Vec2 p) {
                    const float board = H / 4;
                    const float within = std::fmod(p.y, board);
                    // Gaps belong only between boards, but the remainder is also near 0 at the top
                    // and bottom edges, so the outer half boards are given a huge distance. With H
                    // = 100 and a width of 5 the first gap covers y from 22.5 to 27.5.
                    const float toGap = p.y < board / 2 || p.y > H - board / 2
                                            ? 1e9f
                                            : std::min(within, board - within) - bw / 2;
                    // Limits the gaps to the rounded outline, so they cannot spill into clear
                    // corners.
                    return std::max(toGap, outer(p));
                },
                gap);
            break;
        }
        case Shape::Crate: {
            // A crate's frame and one diagonal brace from the lower left to the upper right, edged in
            // `border`; the middle stays clear for the boards drawn under it.
            const float t = small * 0.15f;
            const float r = item.radius >= 0 ? item.radius : small * 0.1f;
            const Vec2 c{W / 2, H / 2};
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) {
                const float outer = sdf::box(p, c, {W / 2, H / 2}, r);
                const float inner = sdf::box(p, c, {W / 2 - t, H / 2 - t}, 0);
                const float brace = sdf::capsule(p, {t, H - t}, {W - t, t}, t * 0.42f);
                // The frame is the outer box minus the inner one, and the brace is kept only
                // inside the inner one. Both distances are 0 where they meet, so the border also
                // runs between brace and frame. With a shorter side of 100 the frame is 15 thick
                // and the brace 12.6.
                return std::min(std::max(outer, -inner), std::max(brace, inner));
            });
            break;
        }
        case Shape::Rays: {
            // Twelve light rays from the centre, fading towards the rim: the glow behind a reward.
            Vec2 c{W / 2, H / 2};
            float rim = small / 2;
            // Half a period, 15 degrees: each ray is one wedge wide and is followed by a gap of
            // the same width.
            float wedge = std::numbers::pi_v<float> / 12;
            for (int y = 0; y < item.height; ++y)
                for (int x = 0; x < item.width; ++x) {
                    float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
                    float r = std::hypot(dx, dy);
                    if (r >= rim) continue;
                    // Shifts the angle to start at 0, because a negative one would give a negative
                    // remainder and break the ray test.
                    float a = std::atan2(dy, dx) + std::numbers::pi_v<float>;
                    float f = std::fmod(a, 2 * wedge);
                    // Signed distance in pixels from the nearest ray edge, positive inside a ray.
                    float edge =
                        (f < wedge ? std::min(f, wedge - f) : -std::min(f - wedge, 2 * wedge - f)) * r;
                    // The angle to the ray's edge was multiplied by r, turning it into an arc
                    // length, so the edge ramp is one pixel wide at each radius. In the middle of
                    // a ray at r = 40 that is about 5.2 pixels; with a rim of 50 the coverage
                    // there is 1 x (1 - 0.8) = 0.2.
                    float coverage = std::clamp(edge + 0.5f, 0.0f, 1.0f) * (1 - r / rim);
                    if (coverage > 0) canvas.blend(x, y, coverage, item.fill);
                }
            break;
        }
        // Paints nothing itself; the text is the picture, within a margin of 4 percent on each
        // side.
        case Shape::Glyph:
            body = {W * 0.04f, H * 0.04f, W * 0.92f, H * 0.92f};
            textBox = {body.w, body.h};
            break;
        case Shape::Lock: {
            float t = small * 0.12f;
            float sx = W * 0.24f;
            canvas.fill(
                [&](Vec2 p) {
                    float shackle =
                        std::abs(sdf::box(p, {W / 2, H * 0.36f}, {sx, H * 0.28f - t / 2}, sx)) - t / 2;
                    return p.y > H * 0.5f ? std::max(shackle, H * 0.5f - p.y) : shackle;
                },
                item.fill);
            // Must follow the shackle: the body begins at 0.42 H while the shackle reaches down to
            // 0.64 H, so an opaque fill hides the part that overlaps.
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) {
                return sdf::box(p, {W / 2, H * 0.7f}, {W * 0.4f, H * 0.28f}, small * 0.08f);
            });
            canvas.fill(
                [&](Vec2 p) {
                    // The round hole and the slot below it overlap and are joined by min, so a
                    // see-through colour is not applied twice where they meet.
                    return std::min(
                        sdf::circle(p, {W / 2, H * 0.66f}, small * 0.07f),
                        sdf::box(p, {W / 2, H * 0.76f}, {small * 0.03f, H * 0.08f}, small * 0.02f));
                },
                set(item.border) ? item.border : scaled(item.fill, 0.6f));
            textBox = {W * 0.5f, H * 0.3f};
            break;
        }
        case Shape::Key: {
            float t = small * 0.13f;
            auto key = [&](Vec2 p, float) {
                float bow = std::abs(sdf::circle(p, {W * 0.28f, H / 2}, small * 0.2f)) - t / 2;
                float shaft = sdf::capsule(p, {W * 0.46f, H / 2}, {W * 0.9f, H / 2}, t / 2);
                float tooth1 = sdf::capsule(p, {W * 0.72f, H / 2}, {W * 0.72f, H / 2 + small * 0.16f}, t / 2);
                float tooth2 = sdf::capsule(p, {W * 0.86f, H / 2}, {W * 0.86f, H / 2 + small * 0.2f}, t / 2);
                // Joining the parts into one distance before painting puts the border around the
                // whole key rather than around each piece. In a 100 x 100 image the ring's right
                // side spans x from 41.5 to 54.5 and the shaft's axis starts at 46, so they
                // connect.
                return std::min({bow, shaft, tooth1, tooth2});
            };
            paintLayers(canvas, item, 0, bw, key);
            break;
        }
        case Shape::Button:
            // The default radius is close to half the body height, giving nearly round ends: a
            // shadowed button 100 high has a body of 93 and a radius of about 39.
            paintLayers(canvas, item, drop, bw, boxShape(item.radius >= 0 ? item.radius : body.h * 0.42f));
            textBox = {body.w * 0.8f, body.h * 0.42f};
            break;
        case Shape::Circle:
            paintLayers(canvas, item, drop, bw, [&](Vec2 p, float dy) {
                // The radius comes from the shortened body, which leaves room for the shadow. At
                // 100 x 100 with a shadow the circle has radius 47 around y = 47, and its shadow
                // around y = 53 ends exactly at the bottom.
                return sdf::circle(p, {body.centre().x, body.centre().y + dy}, std::min(body.w, body.h) / 2);
            });
            textBox = {std::min(body.w, body.h) * 0.6f, std::min(body.w, body.h) * 0.5f};
            break;
        case Shape::Ring: {
            float t = item.borderWidth >= 0 ? item.borderWidth : std::max(2.0f, small * 0.12f);
            // The centre line is drawn in by t / 2 so that the outer radius is small / 2; at 100
            // the default band runs from radius 38 to 50.
            canvas.fill(
                [&](Vec2 p) { return std::abs(sdf::circle(p, body.centre(), small / 2 - t / 2)) - t / 2; },
                item.fill);
            break;
        }
        case Shape::Coin: {
            Vec2 c{W / 2, H / 2};
            float r = small / 2;
            Colour rim = set(item.border) ? item.border : scaled(item.fill, 0.78f);
            canvas.fill([&](Vec2 p) { return sdf::circle(p, c, r); }, rim);
            // The face sits slightly high, which makes the lower rim look thicker. With r = 50 it
            // has radius 40 and is raised by 2, leaving 12 pixels of rim below and 8 above.
            canvas.fill([&](Vec2 p) { return sdf::circle(p, {c.x, c.y - r * 0.04f}, r * 0.8f); }, item.fill);
            canvas.fill([&](Vec2 p) { return std::abs(sdf::circle(p, c, r * 0.62f)) - r * 0.025f; },
                        Colour{rim.r, rim.g, rim.b, 150});
            if (item.text.empty()) {
                auto star = starPoints({c.x, c.y + r * 0.03f}, r * 0.42f, r * 0.19f, 5);
                canvas.fill([&](Vec2 p) { return sdf::polygon(p, star); }, rim);
            }
            textBox = {r * 0.9f, r * 0.8f};
            // Text of a given size is bounded by the body rather than by textBox, so the body is
            // narrowed to a square inside the coin.
            body = {c.x - r * 0.6f, c.y - r * 0.6f, r * 1.2f, r * 1.2f};
            break;
        }
        case Shape::Star: {
            float r = small / 2 * 0.98f;
            // The centre is lowered because a five-pointed star reaches r upwards but only about
            // 0.81 r downwards. For a 100 pixel square r is 49, and the star spans y from about
            // 3.9 to 92.6.
            auto star = starPoints({W / 2, H / 2 + r * 0.06f}, r, r * 0.48f, 5);
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) { return sdf::polygon(p, star); });
            textBox = {r * 0.6f, r * 0.5f};
            break;
        }
        case Shape::Arrow: {
            bool along = item.dir == Direction::Right || item.dir == Direction::Left;
            float length = along ? W : H, breadth = along ? H : W;
            auto points = arrowPoints(length, breadth);
            // The polygon is built once, pointing along u, and each pixel is turned into that
            // frame instead. For Up, a pixel at y = 0 gets u = H, the tip. The arrow is symmetric
            // across v, so the mirroring this causes does not show.
            auto local = [&](Vec2 p) -> Vec2 {
                switch (item.dir) {
                    case Direction::Right:
                        return p;
                    case Direction::Left:
                        return {W - p.x, p.y};
                    case Direction::Up:
                        return {H - p.y, p.x};
                    case Direction::Down:
                        return {p.y, p.x};
                }
                return p;
            };
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) { return sdf::polygon(local(p), points); });
            break;
        }
        case Shape::Hexagon: {
            // Corners at the top and bottom. The sides are equal only when the width is about
            // 0.866 of the height; other proportions stretch the hexagon to fill the image.
            std::vector<Vec2> hex = {{W / 2, 0}, {W, H * 0.25f}, {W, H * 0.75f},
                                     {W / 2, H}, {0, H * 0.75f}, {0, H * 0.25f}};
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) { return sdf::polygon(p, hex); });
            textBox = {small * 0.6f, small * 0.45f};
            break;
        }
        case Shape::HexagonFlat: {
            std::vector<Vec2> hex = {{W * 0.25f, 0}, {W * 0.75f, 0}, {W, H / 2},
                                     {W * 0.75f, H}, {W * 0.25f, H}, {0, H / 2}};
            paintLayers(canvas, item, 0, bw, [&](Vec2 p, float) { return sdf::polygon(p, hex); });
            textBox = {small * 0.45f, small * 0.6f};
            break;
        }
        case Shape::Finger: {
            // A pointing hand: the index finger rises from the palm, its tip near the upper left.
            float fw = W * 0.11f;
            auto hand = [&](Vec2 p, float) {
                float finger = sdf::capsule(p, {W * 0.22f, H * 0.06f + fw}, {W * 0.22f, H * 0.6f}, fw);
                float palm = sdf::box(p, {W * 0.5f, H * 0.7f}, {W * 0.36f, H * 0.24f}, W * 0.16f);
                float thumb = sdf::capsule(p, {W * 0.2f, H * 0.6f}, {W * 0.05f + fw, H * 0.48f}, fw * 0.8f);
                float knuckles =
                    std::min({sdf::capsule(p, {W * 0.44f, H * 0.5f}, {W * 0.44f, H * 0.6f}, fw * 0.9f),
                              sdf::capsule(p, {W * 0.63f, H * 0.52f}, {W * 0.63f, H * 0.6f}, fw * 0.9f),
                              sdf::capsule(p, {W * 0.8f, H * 0.55f}, {W * 0.8f, H * 0.62f}, fw * 0.85f)});
                // One joined distance gives the hand a single outline, with no border where
                // finger, thumb and knuckles run into the palm.
                return std::min({finger, palm, thumb, knuckles});
            };
            paintLayers(canvas, item, 0, bw, hand);
            break;
        }
    }

    if (!item.text.empty()) {
        try {
            // A fixed size gets nearly the whole body as its box, while text to be fitted gets the
            // smaller box chosen for the shape.
            Vec2 box = item.textSize > 0 ? Vec2{body.w * 0.92f, body.h * 0.92f} : textBox;
            fonts.draw(canvas, item.text, body.centre(), item.textSize, box, item.textColour);
        } catch (const std::exception& e) {
            // Puts the item's place in the list in front of the message, as ListError promises,
            // since the font code is not given that place.
            throw ListError(item.where + ": " + e.what());
        }
    }
    if (item.strike.a > 0) {
        // Painted after the text so that it crosses it too. The thickness is 10 for a shorter side
        // of 110 and never below 2.
        const float t = std::max(2.0f, small / 11);
        canvas.fill(
            [&](Vec2 p) {
                return sdf::capsule(p, {W * 0.16f, H * 0.84f}, {W * 0.84f, H * 0.16f}, t / 2);
            },
            item.strike);
    }
    return canvas;
}

}  // namespace artgen
