// Shows part of a sprite by a percentage: a pie swept clockwise from twelve o'clock (radial), or a
// rectangle growing from a midpoint along the change-rate axes (bar).
#pragma once

#include <vector>

#include "engine/base/node.h"
#include "engine/nodes/sprite.h"

namespace eng {

class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    // The pie's centre, or where the bar grows from, in 0..1 of the sprite.
    void setMidpoint(Vec2 p);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar only: 1 on an axis lets the bar grow along it, 0 keeps it full on that axis.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }
    // Radial only: sweep anticlockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The shown part in 0..1 sprite coordinates: the bar's rectangle, or the pie's outline starting
    // at the midpoint (empty when nothing shows).
    Rect barRect() const;
    std::vector<Vec2> radialPolygon() const;

    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace eng
