/*
 * Checks the actions that wrap or join others: sequences, spawns, repeats, speed, easing and idle
 * motion, and how the action manager treats them when nodes are stopped, paused or removed. Each
 * test puts nodes under the fixture's scene, starts actions on them and drives the director,
 * either by an exact time step or by a number of frames of which 60 make a second. Time left over
 * when one step ends has to flow into the next, and actions must not outlive the place of their
 * node in the running scene.
 */
#include "engine/actions/composite_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/action_manager.h"
#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using Composites = EngineTest;

TEST_F(Composites, SequenceCarriesOvershootIntoTheNextStep) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})));
    struct Frame {
        float dt, x, y;
    };
    // After 0.6 s the first move has used 0.5 s, and the 0.1 s left over takes the second one a
    // fifth of its way, to y = 20. Were the rest dropped, the whole would end later than at 1 s.
    const Frame steps[] = {{0.3f, 60, 0}, {0.3f, 100, 20}, {0.3f, 100, 80}, {0.1f, 100, 100}};
    for (const Frame& f : steps) {
        director().step(f.dt);
        EXPECT_NEAR(n->getPositionX(), f.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), f.y, 1e-3);
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, CallbacksInASequenceFireOnceAtTheirTime) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    auto mark = [&](const char* s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    n->runAction(Sequence::create(mark("start"), DelayTime::create(0.5f), mark("half"),
                                  DelayTime::create(0.5f), mark("end"), nullptr));
    // The callback at the head needs no time, so it fires on the very first frame. Frame 30 then
    // completes the first delay and frame 60 the second.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    frames(29);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "end"}));
    // More frames after the end show that a finished sequence does not fire again.
    frames(30);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Composites, OneLongFrameRunsEveryStepItPasses) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }),
                                  MoveTo::create(0.1f, {10, 10}), CallFunc::create([&] { ++calls; })));
    // The whole sequence lasts 0.2 s. A step of 5 s must still run both callbacks and leave the
    // move at its exact end, not beyond it.
    director().step(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
}

TEST_F(Composites, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Spawn::create(MoveTo::create(0.5f, {100, 0}), FadeTo::create(1, 0)));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    // Half of the one-second fade from 255 is 127.5, so either rounding is accepted. The shorter
    // move has ended by now and must hold its end position until the fade is done.
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    frames(30);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, RepeatAndRepeatForeverCarryOvershoot) {
    Node* n = Node::create();
    scene->addChild(n);
    // Rounds last 0.4 s. After 0.5 s there is one full round and a quarter of the next, 10 + 2.5 =
    // 12.5; after 1 s there are two and a half. The third step passes the end at 1.2 s, where the
    // position stays at 30.
    n->runAction(Repeat::create(MoveBy::create(0.4f, {10, 0}), 3));
    director().step(0.5f);
    EXPECT_NEAR(n->getPositionX(), 12.5f, 1e-3);
    director().step(0.5f);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    director().step(0.5f);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    Node* r = Node::create();
    scene->addChild(r);
    int rounds = 0;
    // The callback takes no time, so a round lasts 0.25 s and one second holds four of them.
    r->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.25f, 90), CallFunc::create([&] { ++rounds; }))));
    frames(60);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(r->getRotation(), 360, 1e-2);
    // 0.3 s more is a full round and a fifth of another, 360 + 108 = 468 degrees; the rotation is
    // not folded back to below 360.
    director().step(0.3f);
    EXPECT_NEAR(r->getRotation(), 360 + 90 * 0.3f / 0.25f, 1e-2);
    EXPECT_EQ(r->getNumberOfRunningActions(), 1u);
}

TEST_F(Composites, RepeatOfAnInstantRunsItEveryTime) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // A counted repeat of something without duration does all its rounds in a single frame.
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    frames(1);
    EXPECT_EQ(calls, 3);
    // An endless repeat of something without duration must run once per frame, giving 3 + 2 = 5,
    // or the first frame would never finish.
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(2);
    EXPECT_EQ(calls, 5);
}

TEST_F(Composites, SpeedScalesTimeAndCanChange) {
    Node* n = Node::create();
    scene->addChild(n);
    // At double speed 15 frames cover 0.5 s of the move. The half that is left then runs at half
    // speed and needs a full second, 60 frames.
    Speed* s = Speed::create(MoveBy::create(1, {100, 0}), 2);
    s->setTag(999);
    n->runAction(s);
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    // The cast is valid because the tag was set on the Speed itself and not on the move inside it.
    static_cast<Speed*>(n->getActionByTag(999))->setSpeed(0.5f);
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_EQ(n->getActionByTag(999), nullptr);
}

TEST_F(Composites, EaseAroundASequence) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(
        EaseBackIn::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {100, 0}))));
    // At 0.2 s the eased time is about -0.046, so the sequence has to hand a time below zero to
    // its first move, which puts x near -9.
    frames(12);
    EXPECT_LT(n->getPositionX(), 0);  // back-in pulls back first
    frames(48);
    EXPECT_NEAR(n->getPositionX(), 200, 1e-3);
}

TEST_F(Composites, ReversedActionsUndoThem) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 10);
    // Five steps of 0.5 s each, 2.5 s or 150 frames in one direction. The x parts add up to 10 +
    // 100 + 20 + 50 = 180; scale and rotation change too, so the way back has to undo each kind of
    // step.
    auto* forward =
        Sequence::create(MoveBy::create(0.5f, {100, 50}), ScaleBy::create(0.5f, 2),
                         RotateBy::create(0.5f, 90), JumpBy::create(0.5f, {20, 0}, 30, 2),
                         EaseBackOut::create(BezierBy::create(0.5f, {{0, 50}, {50, 50}, {50, 0}})));
    RefPtr<Sequence> keep(forward);
    n->runAction(Sequence::create(forward, forward->reverse()));
    frames(150);
    EXPECT_NEAR(n->getPositionX(), 180, 1e-3);  // there
    frames(150);                                // and back
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
    EXPECT_NEAR(n->getScaleX(), 1, 1e-5);
    EXPECT_NEAR(n->getRotation(), 0, 1e-3);
    // A move to a fixed place does not know where it will start, so it has no reverse and gives
    // null. A sequence with one such step has none either.
    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), FadeTo::create(1, 0))->reverse(), nullptr);
    ActionEase* eased = EaseSineIn::create(MoveBy::create(1, {}))->reverse();
    // Reversing swaps sine-in for sine-out, while the rate-based ease keeps its kind.
    EXPECT_EQ(eased->getKind(), EaseKind::SineOut);
    EXPECT_EQ(static_cast<ActionEase*>(EaseIn::create(MoveBy::create(1, {}), 2)->reverse())->getKind(),
              EaseKind::In);
}

TEST_F(Composites, TagsStopAndLookUp) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* mine = MoveBy::create(1, {10, 0});
    mine->setTag(123);
    n->runAction(mine);
    Action* other = RotateBy::create(1, 10);
    other->setTag(10);
    // Three actions run on the node in the end, one of them without a tag set here, so stopping
    // tag 123 must leave two.
    n->runAction(other);
    n->runAction(FadeOut::create(1));
    EXPECT_EQ(n->getActionByTag(123), mine);
    n->stopActionByTag(123);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(n->getActionByTag(123), nullptr);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, NodeRemovesItselfAndStopsItsOwnSequenceFromACallback) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* n = Node::create();
    // Holds the node so that its parent pointer can still be read after it has left the tree.
    RefPtr<Node> keep(n);
    parent->addChild(n);
    // Counts callbacks that stand behind a removal; a single one would mean that a sequence went
    // on after its node was taken out.
    int after = 0;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([n] { n->removeFromParent(); }),
                                  CallFunc::create([&] { ++after; })));
    Node* m = Node::create();
    parent->addChild(m);
    // Takes out the parent, and with it the node whose action is being stepped at that moment.
    m->runAction(Sequence::create(CallFunc::create([m] { m->getParent()->removeFromParent(); }),
                                  CallFunc::create([&] { ++after; })));
    frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Composites, ReplacedSceneWithPendingDelayedCallbacksFiresNothing) {
    int fired = 0;
    for (int i = 0; i < 5; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // The delays reach from 0.2 s to 1 s, and the 120 frames below make 2 s, so each callback
        // would have had time to fire.
        n->runAction(Sequence::create(DelayTime::create(0.2f * static_cast<float>(i + 1)),
                                      CallFunc::create([&] { ++fired; })));
    }
    scene->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; }))));
    director().replaceScene(Scene::create());
    frames(120);
    EXPECT_EQ(fired, 0);
    // The actions of the old scene must be gone from the manager, not merely paused.
    EXPECT_EQ(director().getActionManager().totalActionCount(), 0u);
}

TEST_F(Composites, ActionsOfANodeOutsideTheSceneWaitForIt) {
    Node* n = Node::create();
    RefPtr<Node> keep(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    // Time spent outside the running scene does not count. The move starts with the first frame
    // after the node is added, so half a second later it is at 30 of 60.
    frames(30);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Idle motion (a forever repeat, anywhere inside) is told apart from work that ends.
TEST_F(Composites, EndlessActionsAreThoseThatHoldAForeverRepeat) {
    // Makes a new action on each call, so that no two cases share one.
    auto forever = [] { return RepeatForever::create(MoveBy::create(1, {1, 0})); };
    struct Case {
        const char* what;
        Action* action;
        bool endless;
    };
    // A wrapper is endless as soon as something inside it is. IdleMotion says so even around a
    // move that ends, whereas a counted repeat does not.
    const Case cases[] = {
        {"move", MoveBy::create(1, {1, 0}), false},
        {"forever", forever(), true},
        {"sequence", Sequence::create(MoveBy::create(1, {1, 0}), DelayTime::create(1)), false},
        {"sequence with forever", Sequence::create(DelayTime::create(1), forever()), true},
        {"spawn with forever", Spawn::create(MoveBy::create(1, {1, 0}), forever()), true},
        {"repeat of a move", Repeat::create(MoveBy::create(1, {1, 0}), 3), false},
        {"speed of forever", Speed::create(forever(), 2), true},
        {"speed of a move", Speed::create(MoveBy::create(1, {1, 0}), 2), false},
        {"idle motion of a move", IdleMotion::create(MoveBy::create(1, {1, 0})), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.action->endless(), c.endless) << c.what;
}

TEST_F(Composites, IdleMotionRunsItsActionToTheEndAndIsGone) {
    Node* n = Node::create();
    scene->addChild(n);
    // Being reported as endless does not make it run forever: 1.5 s is the first move and half of
    // the second, and the next step passes the end at 2 s.
    n->runAction(IdleMotion::create(Sequence::create(MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 4}))));
    director().step(1.5f);
    EXPECT_FLOAT_EQ(n->getPosition().x, 10);
    EXPECT_FLOAT_EQ(n->getPosition().y, 2);
    director().step(0.6f);
    EXPECT_FLOAT_EQ(n->getPosition().y, 4);
    EXPECT_TRUE(director().getActionManager().runningActions(n).empty());
}

TEST_F(Composites, RunningActionsAreTheTargetsUnpausedOnes) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* move = n->runAction(MoveBy::create(1, {1, 0}));
    ActionManager& actions = director().getActionManager();
    ASSERT_EQ(actions.runningActions(n).size(), 1u);
    EXPECT_EQ(actions.runningActions(n)[0], move);
    // A paused target keeps its action but is listed as having none running, so an empty list
    // alone does not prove that the work is finished.
    actions.pauseTarget(n);
    EXPECT_TRUE(actions.runningActions(n).empty());
    actions.resumeTarget(n);
    director().step(1.1f);
    EXPECT_TRUE(actions.runningActions(n).empty());
}

}  // namespace
}  // namespace eng::test
