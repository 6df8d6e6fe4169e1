/*
 * Checks that the global timer, once started, delivers queued events and then runs the social step
 * on each frame. Events go into the bus helper and wait there until a tick drains them to the
 * listener. Frames are stepped by hand through the director, and the listener and the social step
 * write to one log, so the log shows the order within a frame.
 */
#include "core/global_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_helper.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"

namespace {

class Listener : public xjqz_z_x_event {
  public:
    // Registers for event "e" as soon as it exists. The log is borrowed and must outlive the
    // listener; here it belongs to the fixture.
    explicit Listener(std::vector<std::string>* log) : log_(log) { localfunc_addKJandler("e", 0); }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { log_->push_back(event.name); }

  private:
    std::vector<std::string>* log_;
};

class GlobalTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
    void TearDown() override {
        // The step may capture locals of a finished test body, so it has to be removed before
        // another frame could call it.
        xjqz_global_timer::setSocialStep(nullptr);
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
    void frame() { eng::Director::instance().step(1.0f / 60); }

    std::vector<std::string> log_;
};

TEST_F(GlobalTimerTest, EachFrameDrainsTheBusAndThenStepsTheSocialQueue) {
    Listener listener(&log_);
    std::vector<float> steps;
    xjqz_global_timer::setSocialStep([&](float dt) {
        log_.push_back("social");
        steps.push_back(dt);
    });
    // Stays queued until the first tick. The second frame finds the queue empty and only runs the
    // social step.
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("e", "", 0);  // before the first tick
    xjqz_global_timer::getInstance()->start(0, 0);
    frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"e", "social"}));
    frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"e", "social", "social"}));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[1], 1.0f / 60);
}

TEST_F(GlobalTimerTest, NoTickWhileTheFrameLoopIsStopped) {
    Listener listener(&log_);
    xjqz_global_timer::getInstance()->start(0, 0);
    // Frames are still stepped below, but the stopped director passes on no tick. The event is
    // kept and arrives once, on the first frame after the restart.
    eng::Director::instance().stopAnimation();
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("e", "", 0);
    frame();
    frame();
    EXPECT_TRUE(log_.empty());
    eng::Director::instance().startAnimation();
    frame();
    EXPECT_EQ(log_, std::vector<std::string>{"e"});
}

TEST_F(GlobalTimerTest, AStartDelayHoldsTheFirstTick) {
    Listener listener(&log_);
    xjqz_global_timer::getInstance()->start(0, 0.1f);
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("e", "", 0);
    frame();  // 1/60 s of the 0.1 s delay
    EXPECT_TRUE(log_.empty());
    // Seven frames in all make about 0.117 seconds. Six would equal the delay exactly, where float
    // rounding could decide the result.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(log_, std::vector<std::string>{"e"});
}

}  // namespace
