// The build's sound step: the whole seed list synthesised and encoded (the build must stay well under
// 10 s for it), against synthesis alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "tools/soundgen/lib/generate.h"
#include "tools/soundgen/lib/synth.h"

namespace {

soundgen::SoundList seedList() {
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(trove_build::kSourceDir) + "/assets/sound"))
        if (e.path().extension() == ".sound") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return soundgen::loadLists(files);
}

void BM_SynthesiseSeedList(benchmark::State& state) {
    const soundgen::SoundList list = seedList();
    for (auto _ : state)
        for (const soundgen::Sound& s : list.sounds) benchmark::DoNotOptimize(soundgen::render(s).data());
}
BENCHMARK(BM_SynthesiseSeedList)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAndEncodeSeedList(benchmark::State& state) {
    const soundgen::SoundList list = seedList();
    for (auto _ : state) benchmark::DoNotOptimize(soundgen::generate(list).data());
}
BENCHMARK(BM_SynthesiseAndEncodeSeedList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
