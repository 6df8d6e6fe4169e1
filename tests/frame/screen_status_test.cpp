/*
 * Checks which running actions a screen reports as still unsettled. The first test builds a small
 * tree by hand, with one action that should be reported and three that should not; the second asks
 * a real puzzle layer at rest and then with an action on it.
 */
#include "frame/screen_status.h"

#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/node.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::FrameTest;

// A nested screen reports for itself.
class NestedScreen : public eng::Node, public ScreenStatus {
  public:
    std::vector<std::string> unsettled() const override { return {"nested"}; }
};

using ScreenStatusTest = FrameTest;

TEST_F(ScreenStatusTest, ReportsFiniteActionsUntilTheyEndButNotIdleMotion) {
    eng::Node* root = eng::Node::create();
    env.scene->addChild(root);
    eng::Node* moving = eng::Node::create();
    moving->setName("moving");
    root->addChild(moving);
    moving->runAction(eng::MoveBy::create(1, {10, 0}));
    eng::Node* pulsing = eng::Node::create();
    root->addChild(pulsing);
    pulsing->runAction(eng::RepeatForever::create(eng::ScaleTo::create(0.5f, 1.1f)));
    eng::Node* finger = eng::Node::create();
    root->addChild(finger);
    finger->runAction(eng::MoveBy::create(3, {10, 0}));
    auto* nested = eng::makeAutoreleased<NestedScreen>();
    root->addChild(nested);
    nested->runAction(eng::MoveBy::create(3, {10, 0}));

    const std::vector<std::string> busy = runningActionsBelow(*root, {finger});
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_NE(busy[0].find("\"moving\": 1 action running, 1 s to go"), std::string::npos) << busy[0];
    // This passes the end of the 1 s move, while the 3 s moves on the finger and the nested screen
    // still run. The empty list shows that they are left out, not finished.
    eng::Director::instance().step(1.1f);
    EXPECT_TRUE(runningActionsBelow(*root, {finger}).empty());
}

TEST_F(ScreenStatusTest, APuzzleLayerAtRestReportsNothingAndARunningAnimationOnIt) {
    testsupport::TestPuzzleLayer* layer = open();
    // 600 steps of 1/60 s give the layer 10 s to finish its opening.
    for (int i = 0; i < 600; ++i) eng::Director::instance().step(1.0f / 60);
    EXPECT_EQ(layer->unsettled(), std::vector<std::string>{});
    layer->runAction(eng::DelayTime::create(2));
    EXPECT_EQ(layer->unsettled().size(), 1u);
}

}  // namespace
