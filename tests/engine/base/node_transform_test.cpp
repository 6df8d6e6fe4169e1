/*
 * Checks the conversions between a node's own space, its parent's and the world. Single nodes are
 * compared with points worked out by hand, then a parent and child chain must undo its own
 * conversions in both directions. The fixture's scene serves as the world root. Bounding boxes and
 * a scale of zero are covered last.
 */
#include <gtest/gtest.h>

#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using NodeTransform = EngineTest;

// Compares within an absolute 1e-3, since rotation brings rounding; the label tells which case
// failed.
void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

TEST_F(NodeTransform, WorldPointsOfKnownSetups) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, world;
    };
    // In "scale about anchor" the anchor lies at local (50, 25). The point (100, 50) is (50, 25)
    // away from it, scaled by 2 and 3 to (100, 75), and the position (100, 100) makes it (200,
    // 175). Positive rotation is clockwise with y up, so (1, 0) turned by 90 lands on (0, -1).
    const Case cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"anchor centre", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 25}, {100, 100}},
        {"scale about anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, false, {100, 50}, {200, 175}},
        {"clockwise 90", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"anchor ignored for position", {10, 10}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0}, {10, 10}},
        {"ignored anchor scales about the centre",
         {0, 0},
         {0.5f, 0.5f},
         {100, 100},
         2,
         2,
         0,
         true,
         {50, 50},
         {100, 100}},
        {"negative x scale mirrors", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, false, {4, 1}, {-4, 1}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->convertToWorldSpace(c.local), c.world, c.what);
        // The same row read backwards, so the inverse is held to known values too.
        expectNear(n->convertToNodeSpace(c.world), c.local, c.what);
    }
}

TEST_F(NodeTransform, RoundTripThroughRotatedScaledChain) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    a->setPosition(300, 400);
    a->setRotation(-36);
    // Uneven scale combined with rotation makes the order of the steps matter; an inverse that
    // undid them in the wrong order would miss the start point.
    a->setScale(1.5f, 0.5f);
    a->setContentSize({80, 60});
    a->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(20, -10);
    b->setRotation(180);
    b->setScale(2);
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, -7}, Vec2{1000, 250}}) {
        expectNear(b->convertToNodeSpace(b->convertToWorldSpace(p)), p, "node->world->node");
        expectNear(b->convertToWorldSpace(b->convertToNodeSpace(p)), p, "world->node->world");
    }
    // The AR variant measures from the anchor, so its zero is the anchor point in ordinary node
    // coordinates.
    expectNear(b->convertToWorldSpaceAR(Vec2{}), b->convertToWorldSpace(b->getAnchorPointInPoints()), "AR");
}

TEST_F(NodeTransform, BoundingBoxInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    // The corner is the position less the anchor's share of the size: 200 - 50 = 150 and 100 - 25
    // = 75. No parent is needed for this.
    EXPECT_EQ(n->getBoundingBox(), (Rect{150, 75, 100, 50}));
    // The box stays aligned to the parent's axes, so a quarter turn about the centre swaps width
    // and height and leaves the middle at 200.
    n->setRotation(90);
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
    EXPECT_NEAR(r.midX(), 200, 1e-3);
}

TEST_F(NodeTransform, ZeroScaleConvertsWithoutInfinities) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(0);
    // A zero scale has no inverse. Only a finite result is required, not a particular point.
    Vec2 p = n->convertToNodeSpace({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace eng::test
