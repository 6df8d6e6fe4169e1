// Actions over time that change one property of their node: delay, move, scale, rotate, fade, tint,
// blink and curves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/math.h"

namespace eng {

// Waits without touching its node; it adds no update() of its own, and only the duration matters.
// A wait has no direction, so reverse() is a copy.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float d) { return makeAutoreleased<DelayTime>(d); }
    explicit DelayTime(float d) { setDuration(d); }
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return clone(); }
};

// Relative moves add up: two MoveBy on one node move it by the sum, and a move made by someone else
// meanwhile is kept.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float d, Vec2 delta) { return makeAutoreleased<MoveBy>(d, delta); }
    MoveBy(float d, Vec2 delta) : delta_(delta) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    ActionInterval* reverse() const override { return create(duration_, -delta_); }

  protected:
    Vec2 delta_;
    // Origin of the path, shifted by update() when others move the node; set by startWithTarget().
    Vec2 start_;
    // Position written by the last update(); the gap to the current position is what others moved.
    Vec2 previous_;
};

// Turns a target position into a distance when it starts, then runs as MoveBy. Outside movement is
// still added, so it ends exactly at end_ only if nothing else moves the node meanwhile.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float d, Vec2 position) { return makeAutoreleased<MoveTo>(d, position); }
    MoveTo(float d, Vec2 position) : MoveBy(d, {}), end_(position) {}
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }
    // delta_ is zero until the start, so the inherited reverse() would give a move that goes
    // nowhere. Callers must be ready for null.
    ActionInterval* reverse() const override { return nullptr; }

  private:
    Vec2 end_;
};

// Hops `jumps` times along the way, each arc `height` high; adds up like MoveBy.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float d, Vec2 delta, float height, int jumps) {
        return makeAutoreleased<JumpBy>(d, delta, height, jumps);
    }
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {
        setDuration(d);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    // Only the way is turned round; height_ keeps its sign, so the node hops to the same side as
    // before.
    ActionInterval* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

  protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

// Works out delta_ from end_ at each start, as MoveTo does, so clone() copies end_ and reverse()
// gives null.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float d, Vec2 position, float height, int jumps) {
        return makeAutoreleased<JumpTo>(d, position, height, jumps);
    }
    JumpTo(float d, Vec2 position, float height, int jumps) : JumpBy(d, {}, height, jumps), end_(position) {}
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
    ActionInterval* reverse() const override { return nullptr; }

  private:
    Vec2 end_;
};

// Goes from the scale read at the start to one end value per axis. The end fields are protected
// because ScaleBy overwrites them at each start.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float d, float s) { return makeAutoreleased<ScaleTo>(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy) { return makeAutoreleased<ScaleTo>(d, sx, sy); }
    ScaleTo(float d, float sx, float sy) : endX_(sx), endY_(sy) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

  protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float d, float s) { return makeAutoreleased<ScaleBy>(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy) { return makeAutoreleased<ScaleBy>(d, sx, sy); }
    // The factors passed to ScaleTo serve only until startWithTarget() replaces endX_ and endY_
    // with the start scale times the factor: scale 2 with factor 3 ends at 6. byX_ and byY_ keep
    // the factors for later starts, clone() and reverse().
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, byX_, byY_); }
    // A zero factor cannot be undone; it reverses to no change.
    ActionInterval* reverse() const override {
        // A factor of 4 reverses to 0.25.
        return create(duration_, byX_ != 0 ? 1 / byX_ : 1, byY_ != 0 ? 1 / byY_ : 1);
    }

  private:
    float byX_, byY_;
};

// Turns the short way round to the angle (clockwise degrees).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float d, float angle) { return makeAutoreleased<RotateTo>(d, angle); }
    RotateTo(float d, float angle) : end_(angle) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, end_); }

  private:
    float end_;
    float start_ = 0;
    // Signed turn from start_, worked out at each start; end_ stays as passed, for clone().
    float diff_ = 0;
};

// Turns by a signed amount from the angle at the start. Nothing is reduced to one turn, so a delta
// of 720 gives two full turns. Two of these on one node do not add up, since each writes its own
// start_ plus its own share.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float d, float delta) { return makeAutoreleased<RotateBy>(d, delta); }
    RotateBy(float d, float delta) : delta_(delta) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, delta_); }
    RotateBy* reverse() const override { return create(duration_, -delta_); }

  private:
    float delta_;
    float start_ = 0;
};

// Fades from the opacity read at the start to end_; the initial 255 in start_ is replaced by then.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float d, std::uint8_t opacity) { return makeAutoreleased<FadeTo>(d, opacity); }
    FadeTo(float d, std::uint8_t opacity) : end_(opacity) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, end_); }

  private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades to 255 from whatever opacity the node has, so an already opaque node shows no change. For
// a full fade the node must be at 0 before the start.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float d) { return makeAutoreleased<FadeIn>(d); }
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    FadeIn* clone() const override { return create(duration_); }
    // Defined in the source file because FadeOut is not declared yet at this point.
    ActionInterval* reverse() const override;
};

// Fades to 0 from the current opacity. Its reverse goes to 255, not to the earlier opacity: a node
// that began at 100 ends at 255 after both.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float d) { return makeAutoreleased<FadeOut>(d); }
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    FadeOut* clone() const override { return create(duration_); }
    ActionInterval* reverse() const override { return FadeIn::create(duration_); }
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float d, Color3B color) { return makeAutoreleased<TintTo>(d, color); }
    static TintTo* create(float d, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return makeAutoreleased<TintTo>(d, Color3B{r, g, b});
    }
    TintTo(float d, Color3B color) : end_(color) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, end_); }

  private:
    Color3B end_;
    Color3B start_;
};

// Adds to each colour channel over the duration (clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float d, int dr, int dg, int db) { return makeAutoreleased<TintBy>(d, dr, dg, db); }
    // The amounts are ints, so they can be negative or larger than a byte; only the resulting
    // channel is clamped, in update().
    TintBy(float d, int dr, int dg, int db) : dr_(dr), dg_(dg), db_(db) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }
    TintBy* reverse() const override { return create(duration_, -dr_, -dg_, -db_); }

  private:
    int dr_, dg_, db_;
    Color3B start_;
};

// Toggles visibility `times` times over the duration; the node ends as visible as it started.
class Blink : public ActionInterval {
  public:
    static Blink* create(float d, int times) { return makeAutoreleased<Blink>(d, times); }
    // times_ is at least 1 because update() divides by it.
    Blink(float d, int times) : times_(times < 1 ? 1 : times) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, times_); }
    // The node ends as visible as it began, so a reversed blink is the same blink.
    Blink* reverse() const override { return clone(); }

  private:
    int times_;
    bool originalVisible_ = true;
};

// Shape of a cubic curve without its start point. BezierBy takes the three points as offsets from
// the start position, BezierTo as absolute positions.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// A cubic Bezier curve relative to the start position; adds up like MoveBy.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float d, const BezierConfig& c) { return makeAutoreleased<BezierBy>(d, c); }
    BezierBy(float d, const BezierConfig& c) : config_(c) { setDuration(d); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override { return create(duration_, config_); }
    // Back along the same curve.
    ActionInterval* reverse() const override {
        // The points are measured from the old end and the control points swap places. Controls
        // (0, 50) and (100, 50) with end (100, 0) become (0, 50), (-100, 50) and (-100, 0).
        return create(duration_, {config_.controlPoint2 - config_.endPosition,
                                  config_.controlPoint1 - config_.endPosition, -config_.endPosition});
    }

  protected:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// The same with control points and end in the parent's coordinates.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float d, const BezierConfig& c) { return makeAutoreleased<BezierTo>(d, c); }
    // config_ holds the absolute points only until startWithTarget() replaces them with offsets
    // from the node's position; absolute_ keeps them for later starts and clone().
    BezierTo(float d, const BezierConfig& c) : BezierBy(d, c), absolute_(c) {}
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override { return create(duration_, absolute_); }
    ActionInterval* reverse() const override { return nullptr; }

  private:
    BezierConfig absolute_;
};

// Moves through the points on a cardinal spline (tension 0 is a Catmull-Rom curve).
class CardinalSplineTo : public ActionInterval {
  public:
    static CardinalSplineTo* create(float d, std::vector<Vec2> points, float tension) {
        return makeAutoreleased<CardinalSplineTo>(d, std::move(points), tension);
    }
    // The points are positions, not offsets, so the node jumps to the first one at t 0. An empty
    // list moves nothing, and a single point just places the node there.
    CardinalSplineTo(float d, std::vector<Vec2> points, float tension)
        : points_(std::move(points)), tension_(tension) {
        setDuration(d);
    }
    void update(float t) override;
    CardinalSplineTo* clone() const override { return create(duration_, points_, tension_); }

  private:
    std::vector<Vec2> points_;
    float tension_;
};

// Gives the point between p1 (t 0) and p2 (t 1); p0 and p3 only shape the tangents. Higher tension
// shortens the tangents, and at 1 they vanish, leaving a straight line.
Vec2 cardinalSplineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t);
// Runs from p0 to p3; BezierBy passes {} for p0, so the result is an offset from the start.
Vec2 cubicBezierAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

}  // namespace eng
