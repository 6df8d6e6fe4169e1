// What a visit of the scene graph asks the renderer to draw, one command per primitive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

class Node;

// A textured (or, without a texture, solid) rectangle. `dest` is in node space; `transform` takes
// node space to design space.
struct QuadCommand {
    RefPtr<Texture2D> texture;
    // Texture pixels. For a rotated sheet frame the rectangle is in the frame's upright orientation,
    // from the frame's origin in the sheet; the renderer maps it onto the turned pixels.
    Rect source;
    bool rotated = false;  // the frame is stored turned 90 degrees clockwise in the texture
    Rect dest;
    bool flipX = false;
    bool flipY = false;
    AffineTransform transform;
    Color4B color;  // displayed colour and opacity
    const Node* node = nullptr;
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextShadow {
    bool enabled = false;
    Color4B color{0, 0, 0, 128};
    Vec2 offset{2, -2};
    float blur = 0;
};

// Text laid out in a box of `box` (node space, origin bottom-left), already split into lines.
struct TextCommand {
    std::string text;
    std::vector<std::string> lines;
    std::string fontName;
    float fontSize = 12;
    float lineHeight = 0;
    Size box;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Color4B color;
    TextShadow shadow;
    AffineTransform transform;
    const Node* node = nullptr;
};

enum class ShapeKind { Dot, Segment, Line, Polygon, Circle, Points };

// A draw-node primitive in node space. Polygons fill with `fill` and stroke with `border` of
// `borderWidth`; lines and segments use `border`. A textured polygon (a radial progress timer) maps
// `textureDest` in node space onto `textureSource` of `texture` and fills with the texture instead.
struct ShapeCommand {
    ShapeKind kind = ShapeKind::Line;
    std::vector<Vec2> points;
    float radius = 0;
    bool closed = false;
    Color4F fill{0, 0, 0, 0};
    Color4F border{1, 1, 1, 1};
    float borderWidth = 1;
    AffineTransform transform;
    std::uint8_t opacity = 255;
    RefPtr<Texture2D> texture;
    Rect textureSource;
    Rect textureDest;
    bool textureRotated = false;
    const Node* node = nullptr;
};

// Clips what follows to a rectangle (node space under `transform`) until the matching pop. Inverted
// clips hide the inside instead.
struct ClipCommand {
    Rect rect;
    AffineTransform transform;
    bool inverted = false;
    const Node* node = nullptr;
};

}  // namespace eng
