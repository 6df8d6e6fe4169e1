/*
 * Drives the event dispatcher with synthetic touches and checks which listeners hear them and in
 * what order. The fixture's listen() builds a listener whose callbacks append short strings to one
 * shared log, and the tests compare that log as a whole, so a missing, extra or misplaced call
 * fails. Tests send touches with tap() when only began and ended matter, or phase by phase when
 * they need a given touch id or a move in between. Some tests replace a recorded callback to
 * change listeners or nodes in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class TouchDispatch : public EngineTest {
  protected:
    EventDispatcher& events() { return director().getEventDispatcher(); }

    // A node over the whole window with a listener that records its calls under `name`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool swallow, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the callback runs long after
        // listen() has returned. The result decides whether the listener gets the rest of the
        // touch.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + ".began" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        // With a null node the listener comes back unregistered, so the caller can add it with a
        // fixed priority instead.
        if (node) events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* add(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    std::vector<std::string> log;
};

TEST_F(TouchDispatch, FrontMostFirstAndSwallowingStops) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    // The z of 5 only ranks the node among the children of back. Against front it is back's own 0
    // that counts, so front with 1 is still asked first.
    Node* frontChild = add(back, 5);  // drawn above back but below front
    listen(back, "back", false);
    listen(frontChild, "mid", false);
    listen(front, "front", false);
    events().tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"front.began0", "mid.began0", "back.began0", "front.ended",
                                             "mid.ended", "back.ended"}));
    log.clear();
    Node* top = add(scene, 2);
    // Only top swallows, and it is in front, so the three older listeners get neither began nor
    // ended from the second tap.
    listen(top, "top", true);
    events().tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"top.began0", "top.ended"}));
}

TEST_F(TouchDispatch, OnlyClaimingListenersGetTheRestOfTheTouch) {
    Node* a = add(scene, 0);
    Node* b = add(scene, 1);
    listen(a, "a", true);
    listen(b, "b", true, false);  // looks, does not claim, so does not swallow
    events().touchBegan(3, {1, 1});
    events().touchMoved(3, {2, 2});
    events().touchEnded(3, {2, 2});
    // Being asked first gives b nothing further: it returned false, so the moved and ended calls
    // go to a alone.
    EXPECT_EQ(log, (std::vector<std::string>{"b.began3", "a.began3", "a.moved", "a.ended"}));
}

TEST_F(TouchDispatch, FixedPrioritiesAroundTheSceneGraph) {
    Node* n = add(scene);
    listen(n, "graph", false);
    auto* late = listen(nullptr, "fixed+1", false);
    // Negative priorities run before the scene graph listeners and positive ones after them,
    // whatever the order of registration: late is added before early here but is called last.
    events().addEventListenerWithFixedPriority(late, 1);
    auto* early = listen(nullptr, "fixed-5", false);
    events().addEventListenerWithFixedPriority(early, -5);
    auto* zero = listen(nullptr, "zero", false);
    events().addEventListenerWithFixedPriority(zero, 0);  // refused
    events().touchBegan(0, {});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-5.began0", "graph.began0", "fixed+1.began0"}));
}

TEST_F(TouchDispatch, SilentListeners) {
    struct Case {
        const char* what;
        void (*setup)(Node* parent, Node* node);
    };
    // Each row changes the tree after the listener is registered, so the dispatcher has to notice
    // the state at the time of the touch.
    const Case cases[] = {
        {"hidden node", [](Node*, Node* n) { n->setVisible(false); }},
        {"hidden ancestor", [](Node* p, Node*) { p->setVisible(false); }},
        {"paused node", [](Node*, Node* n) { n->pause(); }},
        {"removed node", [](Node*, Node* n) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        Node* parent = add(scene);
        Node* n = add(parent);
        listen(n, "n", true);
        c.setup(parent, n);
        log.clear();
        events().tap({});
        EXPECT_TRUE(log.empty()) << c.what;
        // Clears this row's nodes so that a listener left from one case cannot answer in the next.
        scene->removeAllChildren();
    }
}

TEST_F(TouchDispatch, ListenerRemovedDuringDispatchIsNotCalled) {
    Node* a = add(scene, 0);
    Node* b = add(scene, 1);
    auto* la = listen(a, "a", false);
    auto* lb = listen(b, "b", false);
    // b is in front and runs first, so it removes la before a has had its turn in the same
    // dispatch. The replacement logs without an id, while the ended callback is still the one from
    // listen().
    lb->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("b.began");
        events().removeEventListener(la);
        return true;
    };
    events().tap({});
    EXPECT_EQ(log, (std::vector<std::string>{"b.began", "b.ended"}));
}

TEST_F(TouchDispatch, NodeRemovingItselfInItsCallback) {
    Node* a = add(scene);
    auto* l = listen(a, "a", true);
    l->onTouchEnded = [&](Touch*, Event* e) {
        log.push_back("ended");
        // The event's target must stay usable after it has left the tree, since the next line
        // still reads its parent.
        e->getCurrentTarget()->removeFromParent();
        log.push_back(e->getCurrentTarget()->getParent() ? "still" : "removed");
    };
    events().tap({});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.began0", "ended", "removed"}));
    // The count is read after a whole frame, so the listener only has to be gone by then, not
    // within the dispatch itself.
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(TouchDispatch, SeveralTouchesKeepTheirIdentity) {
    Node* n = add(scene);
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Touch 9 is refused, so its later move and end must leave no trace in seen.
    l->onTouchBegan = [&](Touch* t, Event*) { return t->getId() != 9; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(std::to_string(t->getId()) + ":" + std::to_string(static_cast<int>(t->getDelta().x)));
    };
    l->onTouchEnded = [&](Touch* t, Event*) {
        seen.push_back(std::to_string(t->getId()) + " from " +
                       std::to_string(static_cast<int>(t->getStartLocation().x)));
    };
    events().addEventListenerWithSceneGraphPriority(l, n);
    std::vector<TouchPoint> down = {{1, {10, 0}}, {2, {20, 0}}, {9, {30, 0}}};
    events().touchesBegan(down);
    // An unclaimed touch still counts as active, which is why touch 9 makes it three.
    EXPECT_EQ(events().activeTouchCount(), 3u);
    std::vector<TouchPoint> move = {{2, {25, 0}}, {1, {11, 0}}, {9, {99, 0}}};
    events().touchesMoved(move);
    events().touchEnded(1, {12, 0});
    events().touchCancelled(2, {0, 0});
    events().touchEnded(9, {0, 0});
    events().touchEnded(7, {0, 0});  // never began
    // Moves arrive in the order of the batch, with deltas 25 - 20 = 5 for touch 2 and 11 - 10 = 1
    // for touch 1. The end of touch 1 still reports its start at 10. Cancelling touch 2 logs
    // nothing because no cancel callback is set.
    EXPECT_EQ(seen, (std::vector<std::string>{"2:5", "1:1", "1 from 10"}));
    EXPECT_EQ(events().activeTouchCount(), 0u);
    EXPECT_FALSE(l->hasClaimed(2));
}

}  // namespace
}  // namespace eng::test
