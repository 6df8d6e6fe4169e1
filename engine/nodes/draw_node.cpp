/*
 * Records shapes in the node's own space and replays them in call order whenever the node is
 * drawn. The drawing methods only append to shapes_, so a shape stays until clear is called, and
 * repeating a call each frame piles up copies. draw adds the current transform and opacity and
 * hands each shape to the renderer. ClippingNode reads the same list to find the bounds of a
 * stencil.
 */
#include "engine/nodes/draw_node.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->autorelease();
    return d;
}

void DrawNode::drawDot(Vec2 position, float radius, const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Dot;
    s.points = {position};
    s.radius = radius;
    s.fill = s.border = color;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawPoint(Vec2 position, float size, const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Points;
    s.points = {position};
    // The size is the full width, so a size of 8 is stored as radius 4.
    s.radius = size / 2;
    s.fill = s.border = color;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Segment;
    s.points = {from, to};
    s.radius = radius;
    s.border = color;
    // The radius is half the thickness: radius 3 gives a border width of 6. The colour goes into
    // border, and fill keeps its default.
    s.borderWidth = radius * 2;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Line;
    s.points = {from, to};
    s.border = color;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    // An empty list adds no shape, but a single point is still recorded.
    if (points.empty()) return;
    ShapeCommand s;
    s.kind = ShapeKind::Line;
    s.points = points;
    s.closed = closed;
    s.border = color;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Fewer than three points enclose no area, so nothing is recorded.
    if (points.size() < 3) return;
    ShapeCommand s;
    s.kind = ShapeKind::Polygon;
    s.points = points;
    s.closed = true;
    s.fill = fill;
    s.border = border;
    s.borderWidth = borderWidth < 0 ? 0 : borderWidth;
    shapes_.push_back(std::move(s));
}

// Spaces the points evenly around the rim, with at least three segments. The first point is not
// repeated at the end; callers set closed instead. Centre (0, 0), radius 10, angle 0 and 4
// segments give (10, 0), (0, 10), (-10, 0) and (0, -10).
std::vector<Vec2> DrawNode::circlePoints(Vec2 c, float r, float angle, unsigned segments) const {
    if (segments < 3) segments = 3;
    std::vector<Vec2> pts;
    pts.reserve(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

void DrawNode::drawCircle(Vec2 center, float radius, float angle, unsigned segments, bool lineToCenter,
                          const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Circle;
    s.points = circlePoints(center, radius, angle, segments);
    // The centre follows the rim points as the last entry, so 4 segments give 5 points.
    if (lineToCenter) s.points.push_back(center);
    s.radius = radius;
    s.closed = true;
    s.border = color;
    s.fill = {0, 0, 0, 0};
    shapes_.push_back(std::move(s));
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, float angle, unsigned segments,
                               const Color4F& color) {
    ShapeCommand s;
    s.kind = ShapeKind::Circle;
    s.points = circlePoints(center, radius, angle, segments);
    s.radius = radius;
    s.closed = true;
    s.fill = s.border = color;
    s.borderWidth = 0;
    shapes_.push_back(std::move(s));
}

void DrawNode::drawRect(Vec2 o, Vec2 d, const Color4F& color) {
    // The two arguments are opposite corners, in either order: (1, 2) and (5, 4) give (1, 2), (5,
    // 2), (5, 4), (1, 4).
    drawPoly({o, {d.x, o.y}, d, {o.x, d.y}}, true, color);
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, const Color4F& color) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, color, 0, color);
}

void DrawNode::draw(Renderer& renderer, const DrawContext& context) {
    for (const ShapeCommand& s : shapes_) {
        // Works on a copy, so the stored shape stays free of any frame's transform and can be
        // drawn again elsewhere.
        ShapeCommand c = s;
        c.transform = context.transform;
        c.opacity = context.opacity;
        c.node = this;
        renderer.drawShape(c);
    }
}

}  // namespace eng
