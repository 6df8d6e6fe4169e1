/*
 * Checks the actions that change a node over time, and the instant ones, by the state they leave
 * on it. Most are covered by a table: each entry runs for one second on a new node, whose full
 * state is compared after 30 frames and again after 60. The remaining tests cover moves that
 * overlap, blinking that is cut short, and actions which are done within a frame.
 */
#include "engine/actions/interval_actions.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/instant_actions.h"
#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using IntervalActions = EngineTest;

// What a node looks like, reduced to the numbers the actions change.
struct State {
    float x, y, sx, sy, rot;
    int opacity;
    Color3B color;
};

// The values are matched to the fields by position, so this order must follow the struct; swapping
// two floats would still compile.
State stateOf(const Node* n) {
    return {n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY(),
            n->getRotation(),  n->getOpacity(),   n->getColor()};
}

// Opacity may be off by one, since half of an odd range falls between two whole numbers. Colours
// have no such slack, so a half must round up: 127.5 becomes 128.
void expectState(const State& got, const State& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.sx, want.sx, 1e-4) << what;
    EXPECT_NEAR(got.sy, want.sy, 1e-4) << what;
    EXPECT_NEAR(got.rot, want.rot, 1e-3) << what;
    EXPECT_NEAR(got.opacity, want.opacity, 1) << what;
    EXPECT_EQ(got.color, want.color) << what;
}

TEST_F(IntervalActions, HalfwayAndEndStatesWithAFixedDt) {
    // Every node starts at (100, 100), scale 1, rotation 0, opacity 255, white.
    const State base{100, 100, 1, 1, 0, 255, Color3B::WHITE};
    // The action is made only when its turn comes, through a factory, and the two states are those
    // wanted after half a second and after the full second.
    struct Case {
        const char* what;
        std::function<Action*()> make;
        State half, end;
    };
    // Starts from the common state and changes only what the caller names, so each case also
    // checks that its action leaves the other properties alone.
    auto with = [&](std::function<void(State&)> f) {
        State s = base;
        f(s);
        return s;
    };
    // The middle values follow from the common start. ScaleTo 3 passes 2, FadeTo 55 passes (255 +
    // 55) / 2 = 155, and RotateTo 270 turns 90 degrees backwards, through -45 to -90, and not 270
    // forwards.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1, {200, 0});
         },
         with([](State& s) { s.x = 150, s.y = 50; }), with([](State& s) { s.x = 200, s.y = 0; })},
        {"MoveBy",
         [] {
             return MoveBy::create(1, {-40, 20});
         },
         with([](State& s) { s.x = 80, s.y = 110; }), with([](State& s) { s.x = 60, s.y = 120; })},
        {"ScaleTo uniform", [] { return ScaleTo::create(1, 3); }, with([](State& s) { s.sx = s.sy = 2; }),
         with([](State& s) { s.sx = s.sy = 3; })},
        {"ScaleTo x/y", [] { return ScaleTo::create(1, 0, 2); },
         with([](State& s) { s.sx = 0.5f, s.sy = 1.5f; }), with([](State& s) { s.sx = 0, s.sy = 2; })},
        {"ScaleBy", [] { return ScaleBy::create(1, 3, 0.5f); },
         with([](State& s) { s.sx = 2, s.sy = 0.75f; }), with([](State& s) { s.sx = 3, s.sy = 0.5f; })},
        {"RotateBy", [] { return RotateBy::create(1, 360); }, with([](State& s) { s.rot = 180; }),
         with([](State& s) { s.rot = 360; })},
        {"RotateTo takes the short way", [] { return RotateTo::create(1, 270); },
         with([](State& s) { s.rot = -45; }), with([](State& s) { s.rot = -90; })},
        {"FadeTo", [] { return FadeTo::create(1, 55); }, with([](State& s) { s.opacity = 155; }),
         with([](State& s) { s.opacity = 55; })},
        {"FadeOut", [] { return FadeOut::create(1); }, with([](State& s) { s.opacity = 128; }),
         with([](State& s) { s.opacity = 0; })},
        {"TintTo", [] { return TintTo::create(1, 55, 255, 0); }, with([](State& s) {
             // Each channel moves by itself: red from 255 to 55 is at 155, green stays, and blue
             // is at 127.5, rounded up.
             s.color = {155, 255, 128};
         }),
         with([](State& s) {
             s.color = {55, 255, 0};
         })},
        {"BezierBy",
         [] {
             // At half time the weights of a cubic curve are 1/8, 3/8, 3/8 and 1/8. The offset is
             // then x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75, which added to the start gives
             // (150, 175).
             return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         with([](State& s) { s.x = 150, s.y = 175; }), with([](State& s) { s.x = 200; })},
        {"BezierTo",
         [] {
             // The same curve given in absolute points, so both cases must agree.
             return BezierTo::create(1, {{100, 200}, {200, 200}, {200, 100}});
         },
         with([](State& s) { s.x = 150, s.y = 175; }), with([](State& s) { s.x = 200; })},
        {"CardinalSplineTo",
         [] {
             // With three points, half time falls exactly on the middle one.
             return CardinalSplineTo::create(1, {{100, 100}, {200, 100}, {300, 100}}, 0);
         },
         with([](State& s) { s.x = 200; }), with([](State& s) { s.x = 300; })},
        {"JumpBy",
         [] {
             // A single jump is at its top at half time: 50 of height and half of the 20 rise make
             // 100 + 60 = 160.
             return JumpBy::create(1, {100, 20}, 50, 1);
         },
         with([](State& s) { s.x = 150, s.y = 160; }), with([](State& s) { s.x = 200, s.y = 120; })},
        {"JumpTo",
         [] {
             // With two jumps, half time lies between them, so the node is back on the ground line
             // and only x has moved.
             return JumpTo::create(1, {0, 100}, 10, 2);
         },
         with([](State& s) { s.x = 50; }), with([](State& s) { s.x = 0; })},
        {"TintBy", [] { return TintBy::create(1, -100, 0, -255); }, with([](State& s) {
             s.color = {205, 255, 128};
         }),
         with([](State& s) {
             s.color = {155, 255, 0};
         })},
        {"DelayTime", [] { return DelayTime::create(1); }, base, base},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(100, 100);
        // Keeps the action alive after the manager lets go of it, so that its target can be read
        // at the end.
        RefPtr<Action> a(n->runAction(c.make()));
        frames(30);
        expectState(stateOf(n), c.half, std::string(c.what) + " halfway");
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << c.what;
        frames(30);
        expectState(stateOf(n), c.end, std::string(c.what) + " at the end");
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.what << " is done after exactly its duration";
        // A finished action must forget its node, which may be gone before the action is.
        EXPECT_EQ(a->getTarget(), nullptr) << c.what;
    }
}

TEST_F(IntervalActions, MoveByAddsUpWithOtherMoves) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveBy::create(1, {0, 50}));
    frames(30);
    // Both moves add their share to wherever the node is, so the push from outside survives: 1000
    // + 100 = 1100, with y still reaching 50. An action that wrote start plus offset would wipe it
    // out.
    n->setPosition(n->getPosition() + Vec2(1000, 0));  // someone else moves it meanwhile
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 1100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
}

TEST_F(IntervalActions, BlinkTogglesAndRestoresVisibility) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Blink::create(1, 5));
    int changes = 0;
    bool last = n->isVisible();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (n->isVisible() != last) ++changes;
        last = n->isVisible();
    }
    // Five blinks can switch the node up to ten times; one fewer is allowed, as a switch at either
    // end may not show between frames.
    EXPECT_GE(changes, 9);
    EXPECT_TRUE(n->isVisible());
    // Hidden beforehand, so that stopping the blink midway has to bring back the earlier state and
    // not simply show the node.
    n->setVisible(false);
    Action* b = n->runAction(Blink::create(1, 5));
    frames(10);
    n->stopAction(b);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(IntervalActions, InstantActions) {
    Node* parent = Node::create();
    scene->addChild(parent);
    struct Case {
        const char* what;
        std::function<Action*()> make;
        std::function<bool(Node*)> check;
    };
    const Case cases[] = {
        {"Hide", [] { return Hide::create(); }, [](Node* n) { return !n->isVisible(); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); },
         [](Node* n) { return !n->isVisible(); }},
        {"Place",
         [] {
             return Place::create({7, 8});
         },
         [](Node* n) { return n->getPosition() == Vec2(7, 8); }},
        {"FlipX", [] { return FlipX::create(true); }, [](Node* n) { return n->isFlippedX(); }},
        {"RemoveSelf", [] { return RemoveSelf::create(); },
         [](Node* n) { return n->getParent() == nullptr; }},
    };
    for (const Case& c : cases) {
        // Held by the test because RemoveSelf takes the node out of its parent, and the check
        // still reads it afterwards.
        RefPtr<Node> n(Node::create());
        parent->addChild(n.get());
        n->runAction(c.make());
        // One frame is enough for an action without duration.
        frames(1);
        EXPECT_TRUE(c.check(n.get())) << c.what;
    }
    Node* shown = Node::create();
    parent->addChild(shown);
    shown->setVisible(false);
    shown->runAction(Show::create());
    int calls = 0;
    Node* seen = nullptr;
    shown->runAction(CallFuncN::create([&](Node* who) {
        ++calls;
        seen = who;
    }));
    // Three frames, so that a callback which fired on each of them would be counted more than
    // once.
    frames(3);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, shown);
}

}  // namespace
}  // namespace eng::test
