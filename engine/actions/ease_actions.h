// Wrappers that run an action along an easing curve: EaseSineIn::create(MoveTo::create(...)).
#pragma once

#include "engine/actions/action.h"
#include "engine/base/ref.h"

namespace eng {

// The order carries meaning. From SineIn on, the kinds stand in groups of in, out, in-out, and
// ActionEase::reverse finds the partner by adding or subtracting 1. A new curve therefore needs a
// whole group of three in that order, and cases in applyEase.
enum class EaseKind {
    In,
    Out,
    InOut,
    // Offsets in ActionEase::reverse count from here; the three rate kinds above are handled by
    // name.
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The curve of a kind; `param` is the rate of In/Out/InOut and the period of the elastic curves.
float applyEase(EaseKind kind, float t, float param);

// Shares its inner action's timing and changes only the progress handed to it. The duration is
// copied at construction, so a later change to the inner action's duration doesn't reach the
// wrapper.
class ActionEase : public ActionInterval {
  public:
    // inner must not be null, as its duration is read at once.
    ActionEase(ActionInterval* inner, EaseKind kind, float param);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionEase* clone() const override;
    // The reversed action under the mirrored curve (in becomes out; a rate becomes its inverse).
    ActionEase* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    EaseKind getKind() const { return kind_; }

  protected:
    RefPtr<ActionInterval> inner_;
    EaseKind kind_;
    // Kept for kinds that ignore it too, so clones and reversals can pass it on without a special
    // case.
    float param_;
};

// The elastic periods equal the default arguments in easing.h. The 2 makes the rate kinds
// quadratic, and has no effect on the remaining curves.
constexpr float defaultEaseParam(EaseKind k) {
    switch (k) {
        case EaseKind::ElasticIn:
        case EaseKind::ElasticOut:
            return 0.3f;
        case EaseKind::ElasticInOut:
            return 0.45f;
        default:
            return 2.0f;
    }
}

// One named type per curve; the rate and elastic kinds take their parameter in create().
template <EaseKind K>
class Ease : public ActionEase {
  public:
    // The default depends on K, so EaseElasticIn gets 0.3 and EaseIn gets 2 when the caller gives
    // no parameter. A null action yields nullptr before the constructor can read from it.
    static Ease* create(ActionInterval* action, float param = defaultEaseParam(K)) {
        return action ? makeAutoreleased<Ease>(action, param) : nullptr;
    }
    Ease(ActionInterval* action, float param) : ActionEase(action, K, param) {}
    // Keeps the named type, where the base version would build a plain ActionEase. reverse() isn't
    // overridden, since the partner curve belongs to another Ease type, so a reversed Ease is a
    // plain ActionEase.
    Ease* clone() const override { return create(inner_->clone(), param_); }
    // For the elastic kinds this value is the period, not a rate.
    float getRate() const { return param_; }
};

using EaseIn = Ease<EaseKind::In>;
using EaseOut = Ease<EaseKind::Out>;
using EaseInOut = Ease<EaseKind::InOut>;
using EaseSineIn = Ease<EaseKind::SineIn>;
using EaseSineOut = Ease<EaseKind::SineOut>;
using EaseSineInOut = Ease<EaseKind::SineInOut>;
using EaseQuadraticActionIn = Ease<EaseKind::QuadIn>;
using EaseQuadraticActionOut = Ease<EaseKind::QuadOut>;
using EaseQuadraticActionInOut = Ease<EaseKind::QuadInOut>;
using EaseCubicActionIn = Ease<EaseKind::CubicIn>;
using EaseCubicActionOut = Ease<EaseKind::CubicOut>;
using EaseCubicActionInOut = Ease<EaseKind::CubicInOut>;
using EaseQuarticActionIn = Ease<EaseKind::QuartIn>;
using EaseQuarticActionOut = Ease<EaseKind::QuartOut>;
using EaseQuarticActionInOut = Ease<EaseKind::QuartInOut>;
using EaseQuinticActionIn = Ease<EaseKind::QuintIn>;
using EaseQuinticActionOut = Ease<EaseKind::QuintOut>;
using EaseQuinticActionInOut = Ease<EaseKind::QuintInOut>;
using EaseExponentialIn = Ease<EaseKind::ExpoIn>;
using EaseExponentialOut = Ease<EaseKind::ExpoOut>;
using EaseExponentialInOut = Ease<EaseKind::ExpoInOut>;
using EaseCircleActionIn = Ease<EaseKind::CircIn>;
using EaseCircleActionOut = Ease<EaseKind::CircOut>;
using EaseCircleActionInOut = Ease<EaseKind::CircInOut>;
using EaseBackIn = Ease<EaseKind::BackIn>;
using EaseBackOut = Ease<EaseKind::BackOut>;
using EaseBackInOut = Ease<EaseKind::BackInOut>;
using EaseElasticIn = Ease<EaseKind::ElasticIn>;
using EaseElasticOut = Ease<EaseKind::ElasticOut>;
using EaseElasticInOut = Ease<EaseKind::ElasticInOut>;
using EaseBounceIn = Ease<EaseKind::BounceIn>;
using EaseBounceOut = Ease<EaseKind::BounceOut>;
using EaseBounceInOut = Ease<EaseKind::BounceInOut>;

}  // namespace eng
