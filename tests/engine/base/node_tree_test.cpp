/*
 * Covers how a node keeps its children: draw order, lookups, ownership, life-cycle hooks and what
 * is inherited from ancestors. Most tests build a small tree under the fixture's running scene
 * with child() and read it back. Nodes from create() carry a reference that is released at the end
 * of a frame, so tests that count references step one frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using NodeTree = EngineTest;

// Returns a borrowed pointer: the parent's reference is what keeps the node alive after the frame
// ends.
Node* child(Node* parent, int z, int tag, const std::string& name = "") {
    Node* n = Node::create();
    parent->addChild(n, z, tag);
    if (!name.empty()) n->setName(name);
    return n;
}

TEST_F(NodeTree, UnsetTagIsDistinctFromZero) {
    Node* a = Node::create();
    scene->addChild(a);
    EXPECT_EQ(a->getTag(), Node::kNoTag);
    // An untagged child must not answer to tag 0, which is a usable tag.
    EXPECT_EQ(scene->getChildByTag(0), nullptr);
    Node* zero = child(scene, 0, 0);
    EXPECT_EQ(scene->getChildByTag(0), zero);
}

TEST_F(NodeTree, TagLookupFollowsZThenArrival) {
    struct Case {
        const char* what;
        int firstZ, secondZ;
        bool firstWins;
    };
    // Lookup returns the first match in draw order. In the second row the first child has z 2 and
    // the later one z 1, so the later one is found.
    const Case cases[] = {
        {"same z: earlier arrival wins", 0, 0, true},
        {"lower z wins though it came later", 2, 1, false},
        {"lower z wins when it came first", -1, 3, true},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* first = child(parent, c.firstZ, 1);
        Node* second = child(parent, c.secondZ, 1);
        EXPECT_EQ(parent->getChildByTag(1), c.firstWins ? first : second) << c.what;
    }
}

TEST_F(NodeTree, ChildrenInDrawOrderAndReorderMovesBehindSameZ) {
    Node* a = child(scene, 0, 1);
    Node* b = child(scene, 0, 2);
    Node* c = child(scene, -1, 3);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(0);  // re-set z counts as a fresh arrival
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{c, b, a}));
    // Going from z -1 to 5 takes it from the front of the list to the end.
    scene->reorderChild(c, 5);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, a, c}));
}

TEST_F(NodeTree, LookupByNameAndTagPath) {
    Node* a = child(scene, 0, 37, "panel");
    Node* b = child(a, 0, 45);
    Node* c = child(b, 0, 44, "COIN");
    child(scene, 0, 46);
    EXPECT_EQ(scene->getChildByName("panel"), a);
    // The plain lookup sees direct children only, while the descendant searches go down the whole
    // tree.
    EXPECT_EQ(scene->getChildByName("COIN"), nullptr);
    EXPECT_EQ(scene->findDescendantByName("COIN"), c);
    EXPECT_EQ(scene->findDescendantByTag(44), c);
    struct Case {
        std::string path;
        Node* expected;
    };
    // Each part of a path is matched against direct children of the node found so far, so "37/44"
    // fails because 44 is a grandchild. An empty or non-numeric part fails the whole path instead
    // of being skipped.
    const Case cases[] = {{"37", a},          {"37/45", b},  {"37/45/44", c},   {"37/44", nullptr},
                          {"46/47", nullptr}, {"", nullptr}, {"37/x", nullptr}, {"37//45", nullptr}};
    for (const Case& k : cases) EXPECT_EQ(scene->getChildByTagPath(k.path), k.expected) << k.path;
    EXPECT_EQ(scene->getChildByTagPath({37, 45, 44}), c);
}

TEST_F(NodeTree, RefusesCyclesAndSecondParents) {
    Node* a = child(scene, 0, 1);
    Node* b = child(a, 0, 2);
    // This would make a node the child of its own child. The next call offers a node that already
    // has a parent. Both are refused with one logged line each, and the tree stays as it was.
    b->addChild(a);
    scene->addChild(b);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(NodeTree, RemovedNodeLivesUntilFrameEnd) {
    Node* a = child(scene, 0, 1);
    // Lets the creation reference go, so that the counts below show only the tree and the watcher.
    frames(1);
    RefPtr<Node> watch(a);
    a->removeFromParent();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->referenceCount(), 2);  // the watcher and the tree's reference, pending release
    frames(1);
    EXPECT_EQ(a->referenceCount(), 1);
}

TEST_F(NodeTree, RemoveByTagNameAndAll) {
    child(scene, 0, 1, "one");
    child(scene, 0, 2, "two");
    child(scene, 0, 3);
    scene->removeChildByTag(1);
    // The third child has no name and must survive both removals.
    scene->removeChildByName("two");
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A node that records its life-cycle hooks, as subclasses override them.
class HookNode : public Node {
  public:
    // Autoreleasing here lets tests use plain new without a matching release. The log is borrowed
    // and must outlive the hooks.
    explicit HookNode(std::vector<std::string>* log) : log_(log) { autorelease(); }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter");
    }
    // Logs before the base call, whereas onEnter() logs after it, so both entries are made on the
    // entered side of the base class's work.
    void onExit() override {
        log_->push_back("exit");
        Node::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup");
        Node::cleanup();
    }

  private:
    std::vector<std::string>* log_;
};

TEST_F(NodeTree, HooksRunOnAddAndRemove) {
    std::vector<std::string> log;
    auto* n = new HookNode(&log);
    Node* holder = Node::create();
    holder->addChild(n);
    EXPECT_TRUE(log.empty());  // not in the running scene yet
    scene->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
    // The test's own reference carries the node across the move while it has no parent.
    n->retain();
    // Passing false leaves the node without cleanup, so it can be added again. The log therefore
    // shows exit and enter in a row, and cleanup only after the final removal.
    n->removeFromParentAndCleanup(false);
    holder->addChild(n);
    n->release();
    n->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter", "exit", "cleanup"}));
}

TEST_F(NodeTree, VisibilityOfAncestors) {
    Node* a = child(scene, 0, 1);
    Node* b = child(a, 0, 2);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    // isVisible() reports the node's own flag; hiding an ancestor shows up only in
    // isVisibleInTree().
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    Node* a = child(scene, 0, 1);
    Node* b = child(a, 0, 2);
    Node* c = child(b, 0, 3);
    a->setOpacity(128);
    a->setColor({255, 0, 128});
    c->setOpacity(255);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    b->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);  // a does not cascade, so the chain stops at b
    a->setCascadeOpacityEnabled(true);
    a->setCascadeColorEnabled(true);
    // With both links cascading, 128 passes from a through b and combines with full opacity into
    // 128.
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    EXPECT_EQ(b->getDisplayedColor(), (Color3B{255, 0, 128}));
    // Only opacity cascades from b, so the colour that reaches b goes no further.
    EXPECT_EQ(c->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTree, UserObjectIsRetained) {
    Node* a = child(scene, 0, 1);
    Node* data = Node::create();
    a->setUserObject(data);
    // The frame releases the creation reference; the one that remains belongs to the node holding
    // the object.
    frames(1);
    EXPECT_EQ(data->referenceCount(), 1);
    int marker = 0;
    // User data is a bare pointer, here to a local int, and comes back unchanged.
    a->setUserData(&marker);
    EXPECT_EQ(a->getUserData(), &marker);
}

}  // namespace
}  // namespace eng::test
