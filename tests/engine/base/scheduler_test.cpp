/*
 * Fixes the timing rules of the scheduler at two levels. The first tests drive a bare Scheduler
 * through update(), with addresses of local objects as targets, so the time steps are fully
 * controlled. The later ones go through Node and the director, where being in the running scene,
 * pausing and cleanup decide whether time reaches a timer. At both levels scheduling the same key
 * on the same target again changes the existing timer.
 */
#include "engine/base/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/node.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

// The scheduler alone, with opaque targets.
TEST(SchedulerTimers, FiringTimesOverUnevenFrames) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> frames;
        std::vector<int> firesAfterEachFrame;
    };
    // First row: 0.6 is too early; 1.2 fires and carries 0.2; 0.8 is too early; 1.1 fires and
    // carries 0.1; 2.1 fires twice, giving the totals 0, 1, 1, 2, 4. An interval of 0 fires once
    // per update whatever its length. The repeat count is the number of fires after the first.
    const Case cases[] = {
        {"every 1 s, overshoot carries",
         1,
         kRepeatForever,
         0,
         {0.6f, 0.6f, 0.6f, 0.3f, 2.0f},
         {0, 1, 1, 2, 4}},
        {"every frame", 0, kRepeatForever, 0, {0.1f, 0.5f, 0.01f}, {1, 2, 3}},
        {"delay then interval", 1, kRepeatForever, 0.5f, {0.4f, 0.2f, 0.8f, 0.1f}, {0, 1, 1, 2}},
        {"repeat 2 means three fires", 0.5f, 2, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {1, 2, 3, 3, 3}},
        {"once after a delay", 0, 0, 1, {0.5f, 0.5f, 0.5f}, {0, 1, 1}},
        {"once without delay fires next frame", 0, 0, 0, {0.2f, 0.2f}, {1, 1}},
        {"exact sixtieths reach 1 s", 1, kRepeatForever, 0, std::vector<float>(60, 1.0f / 60), {}},
    };
    for (const Case& c : cases) {
        Scheduler s;
        int key = 0;
        int fires = 0;
        s.schedule([&](float) { ++fires; }, &key, "t", c.interval, c.repeat, c.delay, false);
        std::vector<int> seen;
        for (float dt : c.frames) {
            s.update(dt);
            seen.push_back(fires);
        }
        // The row of sixtieths lists no totals and is checked by its final count. Sixty rounded
        // float steps must still count as a full second.
        if (c.firesAfterEachFrame.empty())
            EXPECT_EQ(fires, 1) << c.what;
        else
            EXPECT_EQ(seen, c.firesAfterEachFrame) << c.what;
    }
}

TEST(SchedulerTimers, ReschedulingUpdatesInsteadOfDoubling) {
    Scheduler s;
    int key = 0;
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, &key, "count", 1, false);
    s.update(0.7f);
    // Rescheduling swaps callback and interval and drops the elapsed 0.7 s; had that been kept,
    // the next 0.4 s would have made the timer due.
    s.schedule([&](float) { ++b; }, &key, "count", 0.5f, false);
    EXPECT_EQ(s.timerCount(), 1u);
    s.update(0.4f);  // restarted: 0.4 of 0.5
    EXPECT_EQ(a + b, 0);
    s.update(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(SchedulerTimers, OrderIsUpdatesByPriorityThenTimersByFirstScheduling) {
    Scheduler s;
    int t1 = 0, t2 = 0, t3 = 0;
    std::vector<std::string> order;
    // Scheduled first, yet it runs after every update callback. Equal priorities keep their
    // scheduling order, and which target is used plays no part.
    s.schedule([&](float) { order.push_back("timer1"); }, &t1, "x", 0, false);
    s.scheduleUpdate([&](float) { order.push_back("update5"); }, &t2, 5, false);
    s.schedule([&](float) { order.push_back("timer2"); }, &t2, "y", 0, false);
    s.scheduleUpdate([&](float) { order.push_back("update-1"); }, &t3, -1, false);
    s.scheduleUpdate([&](float) { order.push_back("update5b"); }, &t1, 5, false);
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"update-1", "update5", "update5b", "timer1", "timer2"}));
}

TEST(SchedulerTimers, CallbacksMayChangeTheSchedulerWhileItRuns) {
    Scheduler s;
    int k = 0;
    int selfFires = 0, otherFires = 0, lateFires = 0;
    s.schedule(
        [&](float) {
            ++selfFires;
            // The callback removes its own timer while it is still running and goes on using its
            // captures, so the scheduler must keep the function alive until it returns.
            s.unschedule(&k, "self");
            // This timer is due in the same update but has not had its turn, so it must be
            // skipped.
            s.unschedule(&k, "other");
            s.schedule([&](float) { ++lateFires; }, &k, "late", 0, false);
        },
        &k, "self", 0, false);
    s.schedule([&](float) { ++otherFires; }, &k, "other", 0, false);
    s.update(0.1f);
    EXPECT_EQ(selfFires, 1);
    EXPECT_EQ(otherFires, 0);
    EXPECT_EQ(lateFires, 0);  // starts on the next frame
    s.update(0.1f);
    EXPECT_EQ(selfFires, 1);
    EXPECT_EQ(lateFires, 1);
}

TEST(SchedulerTimers, TimerThatReschedulesItselfRestarts) {
    Scheduler s;
    int k = 0;
    std::vector<float> got;
    std::function<void(float)> cb = [&](float dt) {
        got.push_back(dt);
        if (got.size() == 1) s.schedule(cb, &k, "t", 2, false);
    };
    s.schedule(cb, &k, "t", 1, false);
    // The callback receives the timer's elapsed time, not the frame's: 1 out of a 3.5 s update.
    // The other 2.5 s are dropped, or the new timer would be due at once.
    s.update(3.5f);  // fires once at 1 s, then the new 2 s timing starts from zero
    s.update(1.9f);
    s.update(0.1f);
    EXPECT_EQ(got, (std::vector<float>{1, 2}));
}

TEST(SchedulerTimers, PausedTargetStandsStill) {
    Scheduler s;
    int k = 0;
    int fires = 0;
    s.schedule([&](float) { ++fires; }, &k, "t", 1, true);
    s.update(5);
    EXPECT_EQ(fires, 0);
    // The 5 s spent paused are not saved up, so one further second gives one fire and not six.
    s.resumeTarget(&k);
    s.update(1);
    EXPECT_EQ(fires, 1);
    s.pauseTarget(&k);
    s.update(5);
    EXPECT_EQ(fires, 1);
}

// A target that is not a node, as the game's event bus is.
class Pump {
  public:
    void tick(float dt) { total += dt; }
    float total = 0;
};

TEST(SchedulerTimers, MemberFunctionOfAnyTarget) {
    Scheduler s;
    Pump p;
    s.schedule(&Pump::tick, &p, 0, kRepeatForever, 0, false);
    // The member function and the target together are the key, so no name is needed. This second
    // call updates the same timer, and the total is 0.25 rather than 0.5.
    s.schedule(&Pump::tick, &p, 0, kRepeatForever, 0, false);
    s.update(0.25f);
    EXPECT_FLOAT_EQ(p.total, 0.25f);
    EXPECT_TRUE(s.isScheduled(&Pump::tick, &p));
    s.unschedule(&Pump::tick, &p);
    s.update(0.25f);
    EXPECT_FLOAT_EQ(p.total, 0.25f);
}

// Node-level scheduling through the director.
class Ticker : public Node {
  public:
    // Autoreleased on creation, so a test must add the node to a parent or hold a RefPtr if it is
    // to outlive the frame.
    Ticker() { autorelease(); }
    void tick(float) { ++ticks; }
    void update(float dt) override { updated += dt; }
    int ticks = 0;
    float updated = 0;
};

using NodeScheduling = EngineTest;

TEST_F(NodeScheduling, MemberSelectorsAndUpdate) {
    auto* t = new Ticker();
    scene->addChild(t);
    t->schedule(&Ticker::tick, 0.5f);
    t->schedule(&Ticker::tick, 0.5f);  // the second call does not double it
    t->scheduleUpdate();
    // Sixty frames make one second: two fires of the 0.5 s timer, and update() steps that add up
    // to 1.
    frames(60);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_NEAR(t->updated, 1.0f, 1e-4);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    t->unschedule(&Ticker::tick);
    frames(60);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(NodeScheduling, NodeOutsideTheSceneOrPausedDoesNotTick) {
    auto* t = new Ticker();
    // Without a parent the node would be released at the end of the first frame.
    RefPtr<Ticker> keep(t);
    t->schedule(&Ticker::tick, 0.1f);
    frames(30);
    EXPECT_EQ(t->ticks, 0);
    scene->addChild(t);
    // The 0.5 s spent outside the scene is not made up: one step of 0.1 s gives exactly one fire.
    director().step(0.1f);
    EXPECT_EQ(t->ticks, 1);
    t->pause();
    frames(30);
    EXPECT_EQ(t->ticks, 1);
    t->resume();
    director().step(0.1f);
    EXPECT_EQ(t->ticks, 2);
}

TEST_F(NodeScheduling, CleanupStopsSchedules) {
    auto* t = new Ticker();
    RefPtr<Ticker> keep(t);
    scene->addChild(t);
    t->scheduleOnce([t](float) { t->ticks += 100; }, 1, "later");
    // The default removal cleans up, which drops the timer for good. Adding the node back does not
    // restore it, although the 120 frames run 2 s, past its 1 s delay.
    t->removeFromParent();
    scene->addChild(t);
    frames(120);
    EXPECT_EQ(t->ticks, 0);
}

}  // namespace
}  // namespace eng::test
