/*
 * Checks that a delayed call fires once after its time and can be stopped by tag, and that a scene
 * can be created around a root node.
 */
#include "engine/actions/delayed_call.h"

#include <gtest/gtest.h>

#include "engine/base/node.h"
#include "engine/base/scene.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using DelayedCall = EngineTest;

TEST_F(DelayedCall, CallsOnceAfterTheDelayAndCanBeStoppedByTag) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    runAfter(n, 0.5f, [&calls] { ++calls; });
    // Adds 100 so that a stopped call which fires anyway is plain from the total: 101 and not 1.
    runAfter(n, 0.5f, [&calls] { calls += 100; })->setTag(7);
    director().step(0.49f);
    EXPECT_EQ(calls, 0);
    n->stopActionByTag(7);
    // 0.49 + 0.02 = 0.51 s, just past the delay.
    director().step(0.02f);
    EXPECT_EQ(calls, 1);
    director().step(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(DelayedCall, SceneWithRootHoldsItAndANullRootGivesAnEmptyScene) {
    Node* root = Node::create();
    Scene* s = Scene::createWith(root);
    EXPECT_EQ(root->getParent(), s);
    EXPECT_TRUE(Scene::createWith(nullptr)->getChildren().empty());
}

}  // namespace
}  // namespace eng::test
