// A node that draws primitives given in its own space: dots, segments, lines, polygons, circles and
// rectangles. clear() forgets them.
#pragma once

#include <vector>

#include "engine/base/node.h"
#include "engine/render/draw_commands.h"

namespace eng {

class DrawNode : public Node {
  public:
    static DrawNode* create();

    void drawDot(Vec2 position, float radius, const Color4F& color);
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
        drawPolygon(points, color, 0, color);
    }
    // `segments` straight pieces approximate the circle; `angle` turns where they start (radians).
    void drawCircle(Vec2 center, float radius, float angle, unsigned segments, bool lineToCenter,
                    const Color4F& color);
    void drawSolidCircle(Vec2 center, float radius, float angle, unsigned segments, const Color4F& color);
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawPoint(Vec2 position, float size, const Color4F& color);
    void clear() { shapes_.clear(); }

    const std::vector<ShapeCommand>& getShapes() const { return shapes_; }
    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    std::vector<Vec2> circlePoints(Vec2 center, float radius, float angle, unsigned segments) const;
    std::vector<ShapeCommand> shapes_;
};

}  // namespace eng
