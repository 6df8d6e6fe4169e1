// The director: window and design resolution, the running scene, the frame step and the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/viewport.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GameView;
class MainThreadQueue;
class Renderer;
class Scene;
class Scheduler;

class Director {
  public:
    static Director& instance();
    // Ends the running scene, drops every schedule, action, listener, queued task and pending
    // release, restores the default settings and runs the registered reset hooks (caches).
    static void reset();
    // Hooks survive resets; caches register theirs once.
    static void addResetHook(std::function<void()> hook);

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // ---- window ----
    // The view to draw into (retained); nullptr until the app or a backend gives one. Setting a
    // view takes its frame size.
    GameView* getView() const { return view_; }
    void setView(GameView* view);
    // The frame-rate overlay is not drawn by this engine; the flag is kept for callers.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setFrameSize(Size size);
    Size getFrameSize() const { return frameSize_; }
    // Show-all: the whole design area is visible, uniformly scaled, letter-boxed.
    void setDesignResolutionSize(Size size);
    Size getDesignResolutionSize() const { return designSize_; }
    // The coordinate space of the scene graph, the design size.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    Viewport getViewport() const { return showAllViewport(frameSize_, designSize_); }
    // Window pixels (origin top-left, y down) to design coordinates (origin bottom-left, y up).
    Vec2 convertFromWindow(Vec2 windowPoint) const;

    // ---- scenes ----
    Scene* getRunningScene() const { return running_; }
    // Starts the first scene at once.
    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame: the old scene exits and is cleaned up (its
    // actions and schedules stop) and is released at the end of that frame.
    void replaceScene(Scene* scene);

    // ---- time ----
    // While paused, frames still draw and the main-thread queue still runs; schedules and actions stand.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // While stopped, frames only run the main-thread queue and the releases.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }

    // One frame advanced by exactly dt: main-thread queue, scene switch, actions, updates and timers,
    // the draw of the running scene, then the pending releases.
    void step(float dt);
    std::uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return lastDt_; }

    // Real-time loop for a window: steps at the animation interval with the measured dt (capped so a
    // stall does not jump the game) until `keepRunning` returns false; the window polls its events in it.
    void runMainLoop(const std::function<bool()>& keepRunning);

    // ---- services ----
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    // Thread-safe hand-over to the main thread; drained at the start of every frame.
    MainThreadQueue& getMainThreadQueue() { return *queue_; }
    void runOnMainThread(std::function<void()> task);
    // The renderer that frames draw into; the director's own recording renderer unless replaced.
    Renderer& getRenderer() { return *renderer_; }
    void setRenderer(Renderer* renderer);

    std::uint64_t nextArrivalOrder() { return ++arrival_; }

  private:
    Director();
    void applyDefaults();
    void endScene(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<MainThreadQueue> queue_;
    std::unique_ptr<Renderer> ownRenderer_;
    Renderer* renderer_ = nullptr;

    Size frameSize_;
    Size designSize_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    GameView* view_ = nullptr;
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    double interval_ = 1.0 / 60;
    std::uint64_t frames_ = 0;
    double totalTime_ = 0;
    float lastDt_ = 0;
    std::uint64_t arrival_ = 0;
};

}  // namespace eng
