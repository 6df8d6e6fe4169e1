// One frame of a busy scene: 5,000 sprites, 1,000 of them running actions; update plus headless visit.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace {

// Builds the same scene from the two counts: the first `animated` sprites get an endless action,
// the rest stand still but are still visited and drawn.
void buildScene(int sprites, int animated) {
    using namespace eng;
    Director::reset();
    setLogLevel(LogLevel::Error);
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Texture2D* tex = TextureCache::instance().addTexture("bench_sheet", 1024, 1024);
    for (int i = 0; i < sprites; ++i) {
        // Cuts 32 x 32 tiles out of the 1024 x 1024 sheet, row by row: sprite 33 takes the tile at
        // (32, 32), and sprite 1024 wraps round to the first tile.
        Sprite* s = Sprite::createWithTexture(
            tex, Rect(static_cast<float>(i % 32) * 32, static_cast<float>(i / 32 % 32) * 32, 32, 32));
        s->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 20);
        // Neighbouring sprites get different z orders from 0 to 6, so the order of adding is not
        // the drawing order.
        scene->addChild(s, i % 7);
        if (i < animated) {
            auto* move = MoveBy::create(1, {50, 0});
            auto* fade = FadeTo::create(0.5f, 100);
            Action* a = nullptr;
            switch (i % 3) {
                case 0:
                    // The way back cancels the way out, so the sprite does not drift however many
                    // frames the benchmark runs.
                    a = RepeatForever::create(
                        Sequence::create(move, EaseSineIn::create(MoveBy::create(1, {-50, 0}))));
                    break;
                case 1:
                    a = RepeatForever::create(
                        Spawn::create(RotateBy::create(2, 360), ScaleTo::create(2, 1.5f)));
                    break;
                default:
                    a = RepeatForever::create(Sequence::create(fade, FadeTo::create(0.5f, 255)));
                    break;
            }
            s->runAction(a);
        }
    }
    // The first step runs before the timed loop, which keeps first-frame work out of the
    // measurement.
    Director::instance().step(1.0f / 60);
}

void BM_Frame(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) eng::Director::instance().step(1.0f / 60);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so building the
    // scene counts too.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    eng::Director::reset();
}

}  // namespace

BENCHMARK(BM_Frame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
