/*
 * Draws the part of a sprite's frame that a percentage uncovers. barRect and radialPolygon give
 * that part in 0..1 coordinates with y upwards, and draw scales it to the content size and picks
 * the matching part of the texture. The geometry relies on the ranges that the setters clamp to.
 * The sprite is not drawn itself; it supplies the frame, the colour and, when it is set, the
 * content size.
 */
#include "engine/nodes/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->autorelease();
    p->setSprite(sprite);
    return p;
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

// Null is allowed and leaves an empty size with nothing drawn. The size is copied, so a later
// change to the sprite's size needs another call.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = RefPtr<Sprite>(sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
    // Tested before clamping because clamp lets NaN through. Infinity also becomes 0, not 100.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

void ProgressTimer::setMidpoint(Vec2 p) {
    midpoint_ = {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    changeRate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

Rect ProgressTimer::barRect() const {
    float alpha = percent_ / 100;
    // Half the bar's extent on each axis: at 40 percent, a rate of 1 gives 0.2 and a rate of 0
    // gives 0.5, the full axis.
    Vec2 half((1 - changeRate_.x + alpha * changeRate_.x) / 2,
              (1 - changeRate_.y + alpha * changeRate_.y) / 2);
    // With the midpoint at 0 and 40 percent, -0.2..0.2 slides to 0..0.4, so the bar grows from the
    // edge at full length. The extent is at most 1, so sliding cannot push the other side out.
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    // Slides the rectangle back inside the sprite where it sticks out.
    if (lo.x < 0) {
        hi.x -= lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y -= lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    // Needed for axes with a rate of 0, which would otherwise keep their full size at zero
    // percent.
    if (alpha <= 0) return {lo, Size(0, 0)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

// Where the ray from m at clockwise angle a (from straight up) leaves the unit square.
Vec2 exitPoint(Vec2 m, float a) {
    // Sine goes to x and cosine to y because the angle runs clockwise from up: a quarter turn
    // gives (1, 0).
    Vec2 d(std::sin(a), std::cos(a));
    float t = 1e9f;
    // Takes the nearest edge ahead of the ray. Edges it runs almost parallel to are left out,
    // which avoids dividing by nearly zero.
    if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    Vec2 p = m + d * t;
    return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

float clockwiseAngle(Vec2 m, Vec2 p) {
    // x comes first to match exitPoint's angles. From the centre, the lower left corner gives -135
    // degrees, which wraps to 225.
    float a = std::atan2(p.x - m.x, p.y - m.y);
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    std::vector<Vec2> out;
    if (percent_ <= 0) return out;
    // Anticlockwise is the clockwise sweep of the mirrored square.
    Vec2 m = reverse_ ? Vec2(1 - midpoint_.x, midpoint_.y) : midpoint_;
    // At 50 percent from the centre the sweep is 180 degrees, and the outline runs (0.5, 0.5),
    // (0.5, 1), (1, 1), (1, 0), (0.5, 0).
    float sweep = 2 * kPi * percent_ / 100;
    out.push_back(m);
    out.push_back(exitPoint(m, 0));
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        // A midpoint lying on this corner has no direction to it, and is already in the outline.
        if (c == m) continue;
        float a = clockwiseAngle(m, c);
        // The margins leave out corners that coincide with the first or last exit point.
        if (a > 1e-6f && a < sweep - 1e-6f) corners.emplace_back(a, c);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [a, c] : corners) out.push_back(c);
    out.push_back(exitPoint(m, sweep));
    if (reverse_)
        for (Vec2& p : out) p.x = 1 - p.x;
    return out;
}

void ProgressTimer::draw(Renderer& renderer, const DrawContext& context) {
    if (!sprite_ || !sprite_->getSpriteFrame() || percent_ <= 0) return;
    SpriteFrame* f = sprite_->getSpriteFrame();
    const Size size = getContentSize();
    Color4B color(Color3B(static_cast<std::uint8_t>(sprite_->getColor().r * context.color.r / 255),
                          static_cast<std::uint8_t>(sprite_->getColor().g * context.color.g / 255),
                          static_cast<std::uint8_t>(sprite_->getColor().b * context.color.b / 255)),
                  context.opacity);
    if (type_ == Type::BAR) {
        Rect r = barRect();
        const Rect& src = f->getRect();
        QuadCommand q;
        q.texture = RefPtr<Texture2D>(f->getTexture());
        // Texture rows run top down, so the bar's bottom maps to the frame's lower rows.
        q.source = {src.origin.x + r.origin.x * src.size.width,
                    src.origin.y + (1 - r.maxY()) * src.size.height, r.size.width * src.size.width,
                    r.size.height * src.size.height};
        q.rotated = f->isRotated();
        q.dest = {r.origin.x * size.width, r.origin.y * size.height, r.size.width * size.width,
                  r.size.height * size.height};
        q.transform = context.transform;
        q.color = color;
        q.node = this;
        renderer.drawQuad(q);
        return;
    }
    ShapeCommand s;
    s.kind = ShapeKind::Polygon;
    for (Vec2 p : radialPolygon()) s.points.push_back({p.x * size.width, p.y * size.height});
    s.closed = true;
    s.fill = Color4F(color);
    s.borderWidth = 0;
    s.texture = RefPtr<Texture2D>(f->getTexture());
    // The whole frame maps to the whole content box, so the polygon cuts the picture out instead
    // of squeezing it into the pie.
    s.textureSource = f->getRect();
    s.textureDest = {0, 0, size.width, size.height};
    s.textureRotated = f->isRotated();
    s.transform = context.transform;
    s.opacity = context.opacity;
    s.node = this;
    renderer.drawShape(s);
}

}  // namespace eng
