/*
 * Checks the easing curves by themselves, as plain functions from time to progress, and then
 * through the eased actions that run on a node. Curves are compared at points where their value is
 * easily worked out, and each kind is held to start at 0 and end at 1.
 */
#include "engine/actions/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

TEST(Easing, ValuesAtKnownPoints) {
    struct Case {
        const char* what;
        std::function<float(float)> f;
        float t, expected;
    };
    // The lambdas fix the extra parameter, so that each entry is a function of time alone. Values
    // may leave the range 0 to 1: back-in at 0.2 gives 0.04 * (0.5403 - 1.7016), about -0.046, and
    // back-out at 0.8 mirrors it at about 1.046. Circ-in at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {"in rate 2", [](float t) { return easing::rateIn(t, 2); }, 0.5f, 0.25f},
        {"in rate 0.8", [](float t) { return easing::rateIn(t, 0.8f); }, 0.5f, std::pow(0.5f, 0.8f)},
        {"out rate 2", [](float t) { return easing::rateOut(t, 2); }, 0.25f, 0.5f},
        {"in-out rate 2", [](float t) { return easing::rateInOut(t, 2); }, 0.25f, 0.125f},
        {"sine in", easing::sineIn, 0.5f, 1 - std::cos(kPi / 4)},
        {"sine out", easing::sineOut, 0.5f, std::sin(kPi / 4)},
        {"sine in-out", easing::sineInOut, 0.5f, 0.5f},
        {"back in dips", easing::backIn, 0.2f, 0.04f * (2.70158f * 0.2f - 1.70158f)},
        {"back out overshoots", easing::backOut, 0.8f, 0.04f * (2.70158f * -0.2f + 1.70158f) + 1},
        {"back in-out middle", easing::backInOut, 0.5f, 0.5f},
        {"quad in", easing::quadIn, 0.5f, 0.25f},
        {"cubic out", easing::cubicOut, 0.5f, 0.875f},
        {"expo in", easing::expoIn, 0.5f, std::pow(2.f, -5)},
        {"expo out", easing::expoOut, 0.5f, 1 - std::pow(2.f, -5)},
        {"circ in", easing::circIn, 0.6f, 0.2f},
        {"bounce out at first floor", easing::bounceOut, 1 / 2.75f, 1},
        {"bounce in-out middle", easing::bounceInOut, 0.5f, 0.5f},
        {"elastic out", [](float t) { return easing::elasticOut(t); }, 0.075f,
         std::pow(2.f, -0.75f) * std::sin(0) + 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.t), c.expected, 1e-4) << c.what;
}

TEST(Easing, EveryKindStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so In must stay the first kind and BounceInOut the last; a kind
    // added outside these two would not be tested.
    for (int k = static_cast<int>(EaseKind::In); k <= static_cast<int>(EaseKind::BounceInOut); ++k) {
        auto kind = static_cast<EaseKind>(k);
        float p = defaultEaseParam(kind);
        EXPECT_NEAR(applyEase(kind, 0, p), 0, 1e-4) << k;
        EXPECT_NEAR(applyEase(kind, 1, p), 1, 1e-4) << k;
    }
}

using EaseActions = EngineTest;

TEST_F(EaseActions, EasedMoveFollowsTheCurveAndEndsExactly) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseSineOut::create(MoveTo::create(1, {100, 0})));
    Node* m = Node::create();
    scene->addChild(m);
    m->runAction(EaseIn::create(MoveTo::create(1, {100, 0}), 0.8f));
    frames(30);
    // Halfway in time the sine-out move is already at about 70.7, and the one with rate 0.8 at
    // about 57.4.
    EXPECT_NEAR(n->getPositionX(), 100 * std::sin(kPi / 4), 1e-2);
    EXPECT_NEAR(m->getPositionX(), 100 * std::pow(0.5f, 0.8f), 1e-2);
    frames(30);
    // Compared without tolerance: the last update has to land on the target itself, with no
    // rounding error left from the curve.
    EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(m->getPositionX(), 100);
}

}  // namespace
}  // namespace eng::test
