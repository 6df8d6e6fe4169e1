/*
 * Runs the frame and owns the services it drives. step() runs posted tasks first, then swaps in a
 * queued scene, advances actions and the scheduler, draws, and then drains the autorelease pool,
 * so objects handed to the pool during a frame live until that point. A scene change asked for
 * while a scene runs waits in next_ until step() makes the swap; running_ and next_ each hold one
 * reference. reset() brings the single instance back to its defaults.
 */
#include "engine/base/director.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/action_manager.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/game_view.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/notification_center.h"
#include "engine/base/scene.h"
#include "engine/base/scheduler.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/recording_renderer.h"

namespace eng {

namespace {
std::vector<std::function<void()>>& resetHooks() {
    // Built on first use, so hooks can be added from static initializers in other source files.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

Director& Director::instance() {
    // Never destroyed, so nodes released during static destruction still find it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      queue_(std::make_unique<MainThreadQueue>()),
      ownRenderer_(std::make_unique<RecordingRenderer>()) {
    renderer_ = ownRenderer_.get();
    applyDefaults();
}

Director::~Director() = default;

void Director::applyDefaults() {
    frameSize_ = {1080, 1920};
    designSize_ = {1080, 1920};
    paused_ = false;
    animating_ = true;
    interval_ = 1.0 / 60;
    frames_ = 0;
    totalTime_ = 0;
    lastDt_ = 0;
}

void Director::addResetHook(std::function<void()> hook) {
    resetHooks().push_back(std::move(hook));
}

void Director::reset() {
    Director& d = instance();
    if (d.next_) {
        d.next_->release();
        d.next_ = nullptr;
    }
    if (d.running_) {
        Scene* s = d.running_;
        d.running_ = nullptr;
        d.endScene(s);
    }
    d.queue_->clear();
    d.actions_->clear();
    d.scheduler_->clear();
    AutoreleasePool::instance().drain();
    d.events_->clear();
    NotificationCenter::instance().clear();
    for (auto& hook : resetHooks()) hook();
    AutoreleasePool::instance().drain();
    // The hooks and the second drain run outside code that may have added actions or scheduled
    // calls again.
    d.actions_->clear();
    d.scheduler_->clear();
    d.setView(nullptr);
    d.displayStats_ = false;
    d.renderer_ = d.ownRenderer_.get();
    static_cast<RecordingRenderer*>(d.ownRenderer_.get())->clear();
    d.applyDefaults();
}

void Director::setView(GameView* view) {
    // Retained before the old view is released, so setting the current view again cannot delete
    // it.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
    if (view_) frameSize_ = view_->getFrameSize();
}

void Director::setFrameSize(Size size) {
    frameSize_ = size;
}

void Director::setDesignResolutionSize(Size size) {
    if (size.width <= 0 || size.height <= 0) {
        logError("Director: design resolution must be positive, got ", size.width, "x", size.height);
        return;
    }
    designSize_ = size;
}

Vec2 Director::convertFromWindow(Vec2 p) const {
    Viewport v = getViewport();
    // Window y runs downwards and the result upwards, hence the flip. With frame height 1920,
    // origin y 20 and scale 2, window y 100 becomes (1920 - 100 - 20) / 2 = 900.
    return {(p.x - v.rect.origin.x) / v.scale, (frameSize_.height - p.y - v.rect.origin.y) / v.scale};
}

void Director::endScene(Scene* scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // Gives back the director's reference through the pool, so the scene outlives the rest of the
    // swap.
    scene->autorelease();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the release because the same scene may already be waiting. A later request
    // replaces an earlier one.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

void Director::runOnMainThread(std::function<void()> task) {
    queue_->post(std::move(task));
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : ownRenderer_.get();
}

void Director::step(float dt) {
    if (dt < 0) dt = 0;
    queue_->drain();
    drainProcessHttpClient();
    if (next_) {
        Scene* old = running_;
        running_ = next_;
        // Emptied before onEnter(), so a replaceScene() made there is queued for the next step.
        next_ = nullptr;
        if (old) endScene(old);
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (animating_) {
        if (!paused_) {
            actions_->update(dt * scheduler_->getTimeScale());
            scheduler_->update(dt);
            totalTime_ += dt;
        }
        // While paused the frame is still drawn, with a time step of 0.
        lastDt_ = paused_ ? 0 : dt;
        renderer_->beginFrame(frameSize_, getViewport());
        if (running_) {
            DrawContext root;
            running_->visit(*renderer_, root);
        }
        renderer_->endFrame();
        ++frames_;
    }
    AutoreleasePool::instance().drain();
    // The settings store commits what the frame's batches changed (and older loose changes).
    settingsFrameEnd(dt);
}

void Director::runMainLoop(const std::function<bool()>& keepRunning) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (keepRunning && keepRunning()) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall counts as 0.25 seconds at most, so the game does not leap ahead.
        step(static_cast<float>(std::min(dt, 0.25)));
        auto next =
            now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval_));
        // The interval is counted from the start of the frame: 4 ms of work at 1/60 s leaves about
        // 12.7 ms of sleep, and after an overrun the call returns at once.
        std::this_thread::sleep_until(next);
    }
}

}  // namespace eng
