// Frame cost of the SDL backend: the placeholder home drawn into a software surface at the default
// frame size (the headless screenshot path), and a full director step drawing it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/runner/app_session.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/font_metrics.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_system.h"

namespace {

struct HomeRun {
    HomeRun() : metrics(fonts) {
        // Set before the session starts and cleared after it has gone, because the engine holds
        // only a pointer to this member.
        eng::setFontMetrics(&metrics);
        RunOptions o;
        // Parsing an empty argument list comes first; the fields the benchmark needs are set over
        // the result.
        parseRunOptions({}, o);
        o.headless = true;
        o.writable = (std::filesystem::temp_directory_path() / "quibbletrove-bench/").string();
        session = std::make_unique<AppSession>(o);
        eng::Director::instance().setFrameSize({540, 960});
        std::string error;
        ok = session->start(&error);
        eng::Director::instance().step(1.0f / 60);
    }
    ~HomeRun() {
        // Members are destroyed only after this body has run, so the session is dropped by hand
        // while the font metrics are still registered.
        session.reset();
        eng::setFontMetrics(nullptr);
    }
    // Declaration order matters: the SDL system is built first and destroyed last, and the fonts
    // must exist before the metrics that are constructed from them.
    eng::sdl::SdlSystem system{false};
    eng::sdl::FontLibrary fonts;
    eng::sdl::TtfFontMetrics metrics;
    std::unique_ptr<AppSession> session;
    bool ok = false;
};

void BM_OffscreenHomeFrame(benchmark::State& state) {
    HomeRun run;
    if (!run.ok) {
        state.SkipWithError("the home did not start");
        return;
    }
    eng::Director& d = eng::Director::instance();
    eng::sdl::OffscreenTarget target(540, 960, run.fonts);
    // Times the drawing alone; the scene does not advance between passes.
    for (auto _ : state) target.drawScene(d.getRunningScene(), d.getDesignResolutionSize());
}
BENCHMARK(BM_OffscreenHomeFrame)->Unit(benchmark::kMillisecond);

void BM_DirectorStepIntoOffscreen(benchmark::State& state) {
    HomeRun run;
    if (!run.ok) {
        state.SkipWithError("the home did not start");
        return;
    }
    eng::Director& d = eng::Director::instance();
    eng::sdl::OffscreenTarget target(540, 960, run.fonts);
    d.setRenderer(&target.renderer());
    for (auto _ : state) d.step(1.0f / 60);
    // The renderer belongs to the target, which is destroyed before `run`; the director must let
    // go of it first.
    d.setRenderer(nullptr);
}
BENCHMARK(BM_DirectorStepIntoOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
