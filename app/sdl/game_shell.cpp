/*
 * Brings up SDL, fonts, audio and a window, starts the session on top of them and then drives the
 * director until the run ends. A script steps frames through runScriptFile, an unscripted headless
 * run steps a fixed count, and a windowed game follows the real clock. Screenshots and screen
 * checks share one offscreen surface, separate from the window. Once the session object exists,
 * the ways out go through one teardown that takes things down in a fixed order.
 */
#include "app/sdl/game_shell.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <thread>

#include "app/runner/app_session.h"
#include "app/runner/frame_stats.h"
#include "app/runner/scripted_run.h"
#include "engine/base/director.h"
#include "engine/base/game_view.h"
#include "engine/base/scene.h"
#include "engine/nodes/font_metrics.h"
#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/sdl/keyboard_text.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/render_texture_encoder.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_system.h"
#include "engine/sdl/sdl_window.h"
#include "services/bridge_jni.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Screenshots of the running scene at the frame size, drawn offscreen so windowed and headless
// runs write the same pixels.
// The screen check draws on the same surface.
class Screenshots {
  public:
    explicit Screenshots(eng::sdl::FontLibrary& fonts) : fonts_(fonts) {}
    // The empty skip function leaves no node out of the picture.
    bool take(const std::string& path, std::string* why) {
        if (!draw({}, why)) return false;
        return target_->savePng(path, why);
    }
    // Unlike take, this drops the reason for a failure and reports just false; `out` is untouched
    // then.
    bool image(const std::function<bool(const eng::Node*)>& skip, ScreenImage& out) {
        std::string why;
        if (!draw(skip, &why)) return false;
        out.width = target_->width();
        out.height = target_->height();
        out.pixels = target_->pixels();
        return true;
    }

  private:
    // Draws into a target kept between calls. `why` is written without a null check when the
    // surface fails, so callers must pass a real string.
    bool draw(const std::function<bool(const eng::Node*)>& skip, std::string* why) {
        eng::Director& d = eng::Director::instance();
        const int w = static_cast<int>(d.getFrameSize().width), h = static_cast<int>(d.getFrameSize().height);
        // The surface is rebuilt when the director's frame size differs from it, so a size change
        // between two shots is picked up; otherwise it is reused.
        if (!target_ || target_->width() != w || target_->height() != h)
            target_ = std::make_unique<eng::sdl::OffscreenTarget>(w, h, fonts_);
        if (!target_->ok()) {
            *why = std::string("no offscreen surface: ") + SDL_GetError();
            return false;
        }
        target_->drawScene(d.getRunningScene(), d.getDesignResolutionSize(), skip);
        return true;
    }

    eng::sdl::FontLibrary& fonts_;
    std::unique_ptr<eng::sdl::OffscreenTarget> target_;
};

}  // namespace

int runGameWithSdl(const RunOptions& options, Clock::time_point processStart) {
    // Locals are destroyed in reverse order, so SDL outlives the fonts, and the fonts outlive the
    // metrics, encoder, screenshots and window that were built with them. Keep this order of
    // declarations.
    eng::sdl::SdlSystem system(!options.headless);
    if (!system.ok()) {
        std::cerr << "quibbletrove: " << system.error() << '\n';
        return kExitStartFailed;
    }
    eng::sdl::FontLibrary fonts;
    eng::sdl::TtfFontMetrics metrics(fonts);
    eng::setFontMetrics(&metrics);
    eng::sdl::RenderTextureEncoder renderTextures(fonts);
    Screenshots shots(fonts);
    std::unique_ptr<eng::sdl::SdlAudio> audio;
    std::unique_ptr<eng::sdl::SdlWindow> window;
    auto session = std::make_unique<AppSession>(options);
    eng::Director& director = eng::Director::instance();
    bool quit = false;

    // The session goes first, while the window, audio and font metrics still exist. The audio
    // engine and font metrics were installed as plain pointers, so both are unhooked before their
    // objects die. The window's handlers reach through `session`, so no events may be polled after
    // this starts.
    auto finish = [&](int code) {
        session.reset();
        director.setView(nullptr);
        window.reset();
        eng::setAudio(nullptr);
        audio.reset();
        eng::setFontMetrics(nullptr);
        return code;
    };

    if (!options.headless) {
        audio = std::make_unique<eng::sdl::SdlAudio>();
        // A sound device that fails to open doesn't end the run: the engine is just not installed.
        // A window that fails does end it.
        if (audio->ok()) eng::setAudio(audio.get());
        eng::sdl::SdlInput::Handlers handlers;
        handlers.back = [] { BridgeJNI::OnBackPressed(); };
        handlers.quit = [&quit] { quit = true; };
        handlers.text = [](const std::string& text) { eng::sdl::sendKeyboardText(text); };
        // Captures the session pointer by reference and uses it when the event arrives, so it
        // holds while `session` is set.
        handlers.background = [&session] { session->delegate().applicationDidEnterBackground(); };
        handlers.foreground = [&session] { session->delegate().applicationWillEnterForeground(); };
        window =
            std::make_unique<eng::sdl::SdlWindow>("Quibbletrove", options.size, fonts, std::move(handlers));
        if (!window->ok()) {
            std::cerr << "quibbletrove: " << window->error() << " (try --headless)\n";
            return finish(kExitStartFailed);
        }
        director.setView(eng::GameView::create("Quibbletrove", window->pixelSize()));
        director.setRenderer(&window->renderer());
    } else {
        director.setFrameSize(options.size);
    }

    // The director has its view or frame size by now, before the session starts. This time and the
    // two below are measured from process start, so they include one another.
    const double displayMs = msBetween(processStart, Clock::now());
    std::string error;
    if (!session->start(&error)) {
        std::cerr << "quibbletrove: " << error << '\n';
        return finish(kExitStartFailed);
    }

    FrameStats stats;
    const double launchMs = msBetween(processStart, Clock::now());
    // Negative means no frame has been timed yet; the first timedStep replaces it, later ones
    // leave it alone.
    double startupMs = -1;
    auto timedStep = [&](float dt) {
        const Clock::time_point t0 = Clock::now();
        director.step(dt);
        const Clock::time_point t1 = Clock::now();
        stats.add(msBetween(t0, t1));
        if (startupMs < 0) startupMs = msBetween(processStart, t1);
    };
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director.getAnimationInterval()));

    int code = 0;
    if (options.scripted()) {
        ScriptRunner::Hooks hooks;
        hooks.shot = [&shots](const std::string& path, std::string* why) { return shots.take(path, why); };
        hooks.draw = [&shots](const std::function<bool(const eng::Node*)>& skip, ScreenImage& out) {
            return shots.image(skip, out);
        };
        if (window) {
            // Paces a scripted run in a window to the display interval; the script's own step
            // length doesn't depend on it. `next` is not reset after a slow frame, so the run
            // catches up: with a 16 ms interval and a first frame of 50 ms, the following
            // deadlines at 32 and 48 ms have passed and don't sleep. A quit request returns false,
            // which stops the runner.
            hooks.afterFrame = [&, next = Clock::now()]() mutable {
                window->pollEvents(false);
                next += interval;
                std::this_thread::sleep_until(next);
                return !quit;
            };
        }
        // Frames here are stepped by the runner, not timedStep, so `stats` stays empty and the
        // timing line at the end is skipped.
        code = runScriptFile(*session, std::move(hooks), std::cout, std::cerr);
        if (options.stats) std::cerr << "stats: scripted run of " << director.getTotalFrames() << " frames\n";
    } else if (!window) {
        // Headless and unscripted: --frames N steps N frames of 1/60 s (one without it).
        const std::uint64_t frames = std::max<std::uint64_t>(options.frames, 1);
        for (std::uint64_t i = 0; i < frames; ++i) timedStep(ScriptRunner::kStep);
    } else {
        Clock::time_point last = Clock::now(), next = last;
        // A frame limit of 0 runs until the player quits.
        while (!quit && (options.frames == 0 || stats.count() < options.frames)) {
            window->pollEvents(true);
            const Clock::time_point now = Clock::now();
            // The step is capped at a quarter second: after a 3 s stall the game advances 0.25 s
            // rather than jumping the full 3 s.
            const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
            last = now;
            timedStep(static_cast<float>(dt));
            next += interval;
            // A late frame moves the deadline to now, so lost time is dropped instead of being
            // made up by a burst of unpaced frames.
            if (next < Clock::now()) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
    }
    if (options.stats && stats.count() > 0)
        std::cerr << "stats: display ready " << displayMs << " ms, launch done " << launchMs
                  << " ms, first frame " << startupMs << " ms after start; median frame time "
                  << stats.median() << " ms over " << stats.count() << " frames\n";
    return finish(code);
}
