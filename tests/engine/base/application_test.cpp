/*
 * Exercises an application from launch to background and foreground. run() calls the launch hook
 * first; if that returns true it loops on the caller's callback and returns 0, otherwise it
 * returns 1 with no looping. TestApp sets up the shared Director for real and logs its hooks, so a
 * test can read back their order.
 */
#include "engine/base/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/base/game_view.h"
#include "engine/base/scene.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

// Starts the way the game's app does: make a view if there is none, then pick the design size.
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director& d = Director::instance();
        if (!d.getView()) d.setView(GameView::create("test", {1080, 1920}));
        d.setDisplayStats(false);
        d.setAnimationInterval(1.0 / 60);
        d.getView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::SHOW_ALL);
        d.runWithScene(Scene::create());
        log.push_back("launched");
        return launch;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
    bool launch = true;
    std::vector<std::string> log;
};

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, RunLaunchesThenLoops) {
    // The fixture has already started a scene; resetting again leaves it to the launch hook to
    // supply view and scene.
    Director::reset();
    TestApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    int turns = 0;
    // The callback is asked before each frame: turns 1 and 2 pass, turn 3 ends the loop, so two
    // frames are counted.
    EXPECT_EQ(app.run([&] { return ++turns <= 2; }), 0);
    EXPECT_EQ(director().getTotalFrames(), 2u);
    EXPECT_EQ(director().getFrameSize(), (Size{1080, 1920}));
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.log, (std::vector<std::string>{"launched", "background", "foreground"}));
    director().getView()->setFrameSize({540, 960});
    EXPECT_EQ(director().getFrameSize(), (Size{540, 960}));
    EXPECT_FLOAT_EQ(director().getViewport().scale, 0.5f);
}

TEST_F(ApplicationTest, FailedLaunchDoesNotLoop) {
    TestApp app;
    app.launch = false;
    // This callback never asks to stop, so entering the loop would hang the test.
    EXPECT_EQ(app.run([] { return true; }), 1);
}

}  // namespace
}  // namespace eng::test
