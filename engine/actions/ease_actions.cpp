/*
 * Bends the progress that an inner interval action receives. ActionEase::update sends t through
 * applyEase, which picks the curve for the stored kind, and gives the result to the inner action.
 * Start and stop reach both the wrapper and the inner action, and the two have the same duration,
 * so only the pace changes. Reversing reverses the inner action and swaps the curve, using the
 * numeric order of EaseKind.
 */
#include "engine/actions/ease_actions.h"

#include "engine/actions/easing.h"

namespace eng {

// p matters only to the rate kinds and the elastic kinds; the other curves ignore it.
float applyEase(EaseKind kind, float t, float p) {
    using namespace easing;
    switch (kind) {
        case EaseKind::In:
            return rateIn(t, p);
        case EaseKind::Out:
            return rateOut(t, p);
        case EaseKind::InOut:
            return rateInOut(t, p);
        case EaseKind::SineIn:
            return sineIn(t);
        case EaseKind::SineOut:
            return sineOut(t);
        case EaseKind::SineInOut:
            return sineInOut(t);
        case EaseKind::QuadIn:
            return quadIn(t);
        case EaseKind::QuadOut:
            return quadOut(t);
        case EaseKind::QuadInOut:
            return quadInOut(t);
        case EaseKind::CubicIn:
            return cubicIn(t);
        case EaseKind::CubicOut:
            return cubicOut(t);
        case EaseKind::CubicInOut:
            return cubicInOut(t);
        case EaseKind::QuartIn:
            return quartIn(t);
        case EaseKind::QuartOut:
            return quartOut(t);
        case EaseKind::QuartInOut:
            return quartInOut(t);
        case EaseKind::QuintIn:
            return quintIn(t);
        case EaseKind::QuintOut:
            return quintOut(t);
        case EaseKind::QuintInOut:
            return quintInOut(t);
        case EaseKind::ExpoIn:
            return expoIn(t);
        case EaseKind::ExpoOut:
            return expoOut(t);
        case EaseKind::ExpoInOut:
            return expoInOut(t);
        case EaseKind::CircIn:
            return circIn(t);
        case EaseKind::CircOut:
            return circOut(t);
        case EaseKind::CircInOut:
            return circInOut(t);
        case EaseKind::BackIn:
            return backIn(t);
        case EaseKind::BackOut:
            return backOut(t);
        case EaseKind::BackInOut:
            return backInOut(t);
        case EaseKind::ElasticIn:
            return elasticIn(t, p);
        case EaseKind::ElasticOut:
            return elasticOut(t, p);
        case EaseKind::ElasticInOut:
            return elasticInOut(t, p);
        case EaseKind::BounceIn:
            return bounceIn(t);
        case EaseKind::BounceOut:
            return bounceOut(t);
        case EaseKind::BounceInOut:
            return bounceInOut(t);
    }
    // Reached only by a value that is no enumerator; progress then stays linear.
    return t;
}

ActionEase::ActionEase(ActionInterval* inner, EaseKind kind, float param)
    : inner_(inner), kind_(kind), param_(param) {
    // inner must not be null here; Ease::create checks before constructing.
    setDuration(inner->getDuration());
}

ActionEase* ActionEase::clone() const {
    return makeAutoreleased<ActionEase>(inner_->clone(), kind_, param_);
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* r = inner_->reverse();
    if (!r) return nullptr;
    EaseKind k = kind_;
    float p = param_;
    if (kind_ == EaseKind::In || kind_ == EaseKind::Out) {
        // The kind stays and the rate is inverted: In with rate 2 becomes In with rate 0.5, which
        // is the curve of Out with rate 2. A rate of 0 is kept to avoid dividing by it.
        p = param_ != 0 ? 1 / param_ : param_;
    } else if (kind_ != EaseKind::InOut) {
        // The named curves come in threes: in, out, in-out.
        int i = static_cast<int>(kind_) - static_cast<int>(EaseKind::SineIn);
        // QuadIn is at offset 3, remainder 0, so it moves up to QuadOut; QuadOut at 4, remainder
        // 1, moves back. Remainder 2 is an in-out curve and stays.
        if (i % 3 == 0) k = static_cast<EaseKind>(static_cast<int>(kind_) + 1);
        if (i % 3 == 1) k = static_cast<EaseKind>(static_cast<int>(kind_) - 1);
    }
    return makeAutoreleased<ActionEase>(r, k, p);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Progress outside 0 to 1 is held at the ends. In between, back and elastic curves can still pass
// the inner action values below 0 or above 1.
void ActionEase::update(float t) {
    // The end is exact whatever rounding the curve has.
    inner_->update(t >= 1 ? 1.f : (t <= 0 ? applyEase(kind_, 0, param_) : applyEase(kind_, t, param_)));
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

}  // namespace eng
