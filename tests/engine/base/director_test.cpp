/*
 * Pins down what happens inside and between Director frames: letterboxing, scene switches, queued
 * tasks, pausing, settings commits and HTTP answers. Tests mostly queue work, check that nothing
 * has happened yet, step frames by hand and look again. The director, settings store and HTTP
 * client are shared by the whole process, so tests that redirect or use them outside the fixture
 * reset state themselves.
 */
#include "engine/base/director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/main_thread_queue.h"
#include "engine/base/node.h"
#include "engine/base/scene.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings_store.h"
#include "engine/render/recording_renderer.h"
#include "tests/engine/base/engine_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_env.h"

namespace eng::test {
namespace {

TEST(ShowAll, LetterBoxOfTheThreeDesignSizes) {
    struct Case {
        Size frame, design;
        float scale, barX, barY;
    };
    // The smaller of the two axis ratios becomes the scale. For frame 1080x1920 and design
    // 1125x2436 the ratios are 0.96 and about 0.788, so height decides: the width becomes about
    // 886.7 and each side bar (1080 - 886.7) / 2, about 96.65.
    const Case cases[] = {
        {{1125, 2436}, {1125, 2436}, 1, 0, 0},
        {{1080, 1920}, {1125, 2436}, 1920.f / 2436, (1080 - 1125 * 1920.f / 2436) / 2, 0},
        {{1536, 2048}, {1125, 2436}, 2048.f / 2436, (1536 - 1125 * 2048.f / 2436) / 2, 0},
        {{1125, 2436}, {1080, 1920}, 1125.f / 1080, 0, (2436 - 1920 * 1125.f / 1080) / 2},
        {{1536, 2048}, {1080, 1920}, 2048.f / 1920, (1536 - 1080 * 2048.f / 1920) / 2, 0},
        {{1125, 2436}, {1536, 2048}, 1125.f / 1536, 0, (2436 - 2048 * 1125.f / 1536) / 2},
        {{1080, 1920}, {1536, 2048}, 1080.f / 1536, 0, (1920 - 2048 * 1080.f / 1536) / 2},
        {{540, 960}, {1080, 1920}, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        Viewport v = showAllViewport(c.frame, c.design);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_NEAR(v.barX, c.barX, 1e-3);
        EXPECT_NEAR(v.barY, c.barY, 1e-3);
        // The design area fills one axis and is centred on the other.
        EXPECT_NEAR(v.rect.size.width + 2 * v.barX, c.frame.width, 1e-2);
        EXPECT_NEAR(v.rect.size.height + 2 * v.barY, c.frame.height, 1e-2);
    }
    // An empty design size would mean dividing by zero; the scale falls back to 1.
    Viewport bad = showAllViewport({800, 600}, {0, 0});
    EXPECT_EQ(bad.scale, 1);
}

using DirectorTest = EngineTest;

TEST_F(DirectorTest, VisibleSizeIsTheDesignSizeAndWindowPointsMap) {
    director().setFrameSize({1080, 1920});
    director().setDesignResolutionSize({1125, 2436});
    EXPECT_EQ(director().getVisibleSize(), (Size{1125, 2436}));
    EXPECT_EQ(director().getVisibleOrigin(), (Vec2{0, 0}));
    Viewport v = director().getViewport();
    // Window y grows downwards and design y upwards, so window y 1920 is design 0 and window y 0
    // is design 2436. The side bar is taken off x before scaling.
    Vec2 bottomLeft = director().convertFromWindow({v.barX, 1920});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-2);
    Vec2 topRight = director().convertFromWindow({1080 - v.barX, 0});
    EXPECT_NEAR(topRight.x, 1125, 1e-2);
    EXPECT_NEAR(topRight.y, 2436, 1e-2);
}

TEST_F(DirectorTest, ReplacedSceneStopsItsSchedulesAndIsReleased) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.5f, "late");
    scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "late");
    // Taken before the switch, because the director drops its reference and the old scene could
    // not be inspected afterwards.
    RefPtr<Scene> old(scene);
    Scene* next = Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene);  // switches at the start of the next frame
    frames(1);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->referenceCount(), 1);  // only this test still holds it
    // 120 frames are 2 s, far beyond the 0.5 s delay, so a schedule that survived the switch would
    // have fired.
    frames(120);
    EXPECT_EQ(fired, 0);
}

TEST_F(DirectorTest, MainThreadQueueTakesWorkFromOtherThreads) {
    std::atomic<int> posted{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // The counter can be a plain int because the tasks run on the thread that steps
                // frames, not on the posting threads.
                director().runOnMainThread([&] { ++ran; });
                ++posted;
            }
        });
    }
    for (auto& t : threads) t.join();
    // Joining first guarantees that all 4 * 50 tasks are queued before the frame, so a single
    // drain must run 200.
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 200);
}

TEST_F(DirectorTest, TaskPostedWhileDrainingWaitsForNextFrame) {
    std::vector<int> order;
    director().runOnMainThread([&] {
        order.push_back(1);
        // If a drain also took tasks added during it, a task that keeps reposting itself would
        // stop the frame from ever ending.
        director().runOnMainThread([&] { order.push_back(2); });
    });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DirectorTest, PauseAndStopAnimation) {
    int ticks = 0, tasks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    // Pausing holds back the schedules only: frames are still counted and the queue is still
    // drained.
    director().pause();
    director().runOnMainThread([&] { ++tasks; });
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 1);  // a resume posted from a host callback must still get through
    EXPECT_EQ(director().getTotalFrames(), 3u);
    director().resume();
    // Resumed first, so that the missing ticks below come from the stop alone. A stopped director
    // ignores step() altogether and the frame count stays at 3.
    director().stopAnimation();
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().getTotalFrames(), 3u);
    director().startAnimation();
    frames(2);
    EXPECT_EQ(ticks, 2);
    // The three paused frames count in getTotalFrames() but add no time, which leaves the two
    // frames after the restart.
    EXPECT_NEAR(director().getTotalTime(), 2 * kDt, 1e-6);
    director().setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorTest, MainLoopStepsUntilToldToStop) {
    int turns = 0;
    director().setAnimationInterval(0.001);
    // Turns 1 to 3 pass and turn 4 ends the loop. The 1 ms interval keeps the test short.
    director().runMainLoop([&] { return ++turns <= 3; });
    EXPECT_EQ(director().getTotalFrames(), 3u);
}

TEST_F(DirectorTest, AFrameEndCommitsTheSettingsABatchChangedAtOnceAndLooseChangesLater) {
    testsupport::TempDir dir;
    fileUtils().setWritableDir(dir.path());
    // The folder is switched before the reset, so that the fresh store works in the temporary
    // folder.
    resetSettings();
    settings().setInt("coins", 5);
    frames(1);
    EXPECT_EQ(settings().commitCount(), 0u);
    // A grant and its mark: on their way to the disk at the end of their frame, with what waited.
    scene->scheduleOnce(
        [](float) {
            // The batch closes when the callback returns. Both changes then share the commit at
            // the end of this frame, which takes the count from 0 to 1 rather than 2.
            SettingsBatch batch(settings());
            settings().setInt("coins", 45);
            settings().setBool("claimed", true);
        },
        0, "claim");
    frames(1);
    EXPECT_EQ(settings().commitCount(), 1u);
    // A change outside a batch waits for company, about two seconds of frames.
    settings().setInt("sound", 0);
    // 110 frames are about 1.83 s, still inside the wait; the next 20 bring it to about 2.17 s and
    // past it.
    frames(110);
    EXPECT_EQ(settings().commitCount(), 1u);
    frames(20);
    EXPECT_EQ(settings().commitCount(), 2u);
    // With nothing changed since the last commit, more frames must not cause another.
    frames(200);
    EXPECT_EQ(settings().commitCount(), 2u);
    // A counted commit may still be on its way to the disk, so flush before reading the file.
    settings().flush();
    EXPECT_EQ(fileUtils().readText(dir.path() + "settings.json"),
              R"({"bool":{"claimed":true},"int":{"coins":45,"sound":0},"float":{},"string":{}})");
    // Later tests must not inherit these values or the temporary folder.
    resetSettings();
    fileUtils().setWritableDir("");
}

}  // namespace
}  // namespace eng::test

namespace {

TEST(DirectorHttp, AFrameRunsTheProcessClientsFinishedAnswersOnTheMainThread) {
    testsupport::LoopbackServer server;
    server.setReply("/ping", {200, "pong"});
    eng::Director::reset();
    std::string body;
    std::thread::id ranOn;
    eng::HttpClient::Request request;
    request.url = server.baseUrl() + "/ping";
    // The callback writes local variables without a lock; that works because step() calls it on
    // this thread.
    eng::httpClient().send(std::move(request), [&](const eng::HttpClient::Response& r) {
        body = r.body;
        ranOn = std::this_thread::get_id();
    });
    // Waits until the answer has arrived, which is separate from delivering it: the body stays
    // empty until a frame runs.
    ASSERT_TRUE(eng::waitForProcessHttpClient(std::chrono::seconds(10)));
    EXPECT_EQ(body, "");  // nothing runs before the frame
    eng::Director::instance().step(1.0f / 60);
    EXPECT_EQ(body, "pong");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(eng::waitForProcessHttpClient(std::chrono::milliseconds(0)));  // nothing is out
    eng::Director::reset();
}

}  // namespace
