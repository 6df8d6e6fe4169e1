/*
 * Checks who hears a posted notification and when. An observer is identified by its target's
 * address together with the notification name, so the tests use the addresses of local ints as
 * targets. Callbacks append to a log that shows delivery order, also when the list changes during
 * a post or a target is destroyed.
 */
#include "engine/base/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using Notifications = EngineTest;

TEST_F(Notifications, PostReachesObserversOfTheNameInOrder) {
    auto& nc = NotificationCenter::instance();
    int a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    Node* data = Node::create();
    nc.addObserver(&a, "XJ_DIAMOND_CHANGED", [&](Ref* d) { log.push_back(d == data ? "a+data" : "a"); });
    nc.addObserver(&b, "XJ_DIAMOND_CHANGED", [&](Ref*) { log.push_back("b"); });
    nc.addObserver(&c, "other", [&](Ref*) { log.push_back("c"); });
    nc.addObserver(&b, "XJ_DIAMOND_CHANGED", [&](Ref*) { log.push_back("b2"); });  // replaces
    nc.postNotification("XJ_DIAMOND_CHANGED", data);
    nc.postNotification("XJ_DIAMOND_CHANGED");
    EXPECT_EQ(log, (std::vector<std::string>{"a+data", "b2", "a", "b2"}));
    nc.removeObserver(&a, "XJ_DIAMOND_CHANGED");
    EXPECT_FALSE(nc.hasObserver(&a, "XJ_DIAMOND_CHANGED"));
    // Returns how many were removed: 1, because the second registration replaced the first. The
    // observer of "other" is the one left.
    EXPECT_EQ(nc.removeAllObservers(&b), 1);
    EXPECT_EQ(nc.observerCount(), 1u);
}

TEST_F(Notifications, RemovingDuringPostIsSafe) {
    auto& nc = NotificationCenter::instance();
    int a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    nc.addObserver(&a, "n", [&](Ref*) {
        log.push_back("a");
        nc.removeObserver(&a, "n");  // itself
        nc.removeObserver(&b, "n");  // a later one
        nc.addObserver(&c, "n", [&](Ref*) { log.push_back("c"); });
    });
    nc.addObserver(&b, "n", [&](Ref*) { log.push_back("b"); });
    // In the first post b is removed before its turn and c is added too late to be called; the
    // second post reaches c alone.
    nc.postNotification("n");
    nc.postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Notifications, DestroyedNodeStopsObserving) {
    auto& nc = NotificationCenter::instance();
    int calls = 0;
    {
        // adopt() takes over the creation reference, so the node dies at the closing brace without
        // waiting for a frame.
        RefPtr<Node> n = adopt(new Node());
        nc.addObserver(n.get(), "n", [&](Ref*) { ++calls; });
    }
    nc.postNotification("n");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace eng::test
