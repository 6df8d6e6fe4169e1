/*
 * Computes what the timed actions write to their node for a progress value t, where 0 is the start
 * and 1 the end. startWithTarget() must run before update(), because it reads the node's current
 * state. MoveBy, JumpBy and BezierBy also remember the last position they wrote, so they can carry
 * outside movement along, while scale, rotation, opacity and colour follow from the start value
 * alone and overwrite outside changes.
 */
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/node.h"

namespace eng {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to the nearest value and clamps, so a t outside 0..1 cannot wrap the byte: 0 to 255
    // at t 1.2 gives 306, stored as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}
}  // namespace

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    // Whatever moved the node since the last update shifts the whole path. With start 0, delta 100
    // and an outside push of 10 after t 0.5, current is 60 and previous_ is 50, so start_ becomes
    // 10 and the move ends at 110.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Progress inside the current hop. Two jumps at t 0.25 give 0.5, where 4 * 0.5 * 0.5 = 1 puts
    // the node at full height; from t 1 on it is 0, so the node lands.
    float frac = t >= 1 ? 0 : std::fmod(t * static_cast<float>(jumps_), 1.0f);
    Vec2 offset(delta_.x * t, height_ * 4 * frac * (1 - frac) + delta_.y * t);
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + offset;
    target_->setPosition(next);
    previous_ = next;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
    endX_ = target->getScaleX() * byX_;
    endY_ = target->getScaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    diff_ = std::fmod(end_, 360.f) - start_;
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370 instead
    // of back through 340 degrees.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](std::uint8_t s, int d) {
        // The sum may leave the byte range: 200 with d 100 gives 250 at t 0.5 and 300 at t 1,
        // stored as 255.
        return static_cast<std::uint8_t>(std::clamp(std::lround(s + d * t), 0L, 255L));
    };
    target_->setColor({channel(start_.r, dr_), channel(start_.g, dg_), channel(start_.b, db_)});
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 2 blinks the slice is 0.5, so t 0.1 hides and t 0.3 shows.
    float slice = 1.f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // The action may be removed during a hidden phase, so the visibility is put back here too.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Vec2 cubicBezierAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    Vec2 offset = cubicBezierAt({}, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + offset;
    target_->setPosition(next);
    previous_ = next;
}

void BezierTo::startWithTarget(Node* target) {
    Vec2 p = target->getPosition();
    config_ = {absolute_.controlPoint1 - p, absolute_.controlPoint2 - p, absolute_.endPosition - p};
    BezierBy::startWithTarget(target);
}

Vec2 cardinalSplineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    float t2 = t * t, t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

void CardinalSplineTo::update(float t) {
    if (!target_ || points_.empty()) return;
    const int n = static_cast<int>(points_.size());
    if (n == 1) {
        target_->setPosition(points_[0]);
        return;
    }
    float segment = 1.f / static_cast<float>(n - 1);
    int p;
    float local;
    if (t >= 1) {
        p = n - 1;
        local = 1;
    } else if (t <= 0) {
        p = 0;
        local = 0;
    } else {
        // Five points make segments of 0.25, so t 0.6 falls in segment 2 with local 0.4.
        p = static_cast<int>(t / segment);
        local = (t - segment * static_cast<float>(p)) / segment;
    }
    // The curve needs a neighbour on each side; beyond either end the end point is used again.
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    target_->setPosition(cardinalSplineAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension_, local));
}

}  // namespace eng
