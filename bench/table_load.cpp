// Start-up load of the sample level tables: read + unscramble + parse into the store, against
// read + unscramble alone (the floor).
#include <benchmark/benchmark.h>

#include <string>

#include "build_config.h"
#include "core/excel_data.h"
#include "engine/platform/file_utils.h"

namespace {

const std::string kFile = std::string(trove_build::kAssetDir) + "/" + ExcelData::kDefaultFile;
// The explicit length takes 64 bytes without looking for a terminating zero, so the key array must
// hold at least that many.
const std::string_view kKey(trove_build::kTableKey, 64);

void BM_ReadAndUnscramble(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = eng::fileUtils().readBytes(kFile);
        if (!bytes) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("no sample pack; build the assets first");
            return;
        }
        ExcelData::XOR(bytes->data(), static_cast<int>(bytes->size()), kKey);
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_ReadAndUnscramble)->Unit(benchmark::kMicrosecond);

void BM_LoadIntoStore(benchmark::State& state) {
    for (auto _ : state) {
        // A new store for each pass, so every pass pays for a full load; its destruction is timed
        // as well.
        ExcelData data;
        data.init(kFile);
        // An empty store is taken as a missing pack, since timing it would report a load that
        // never happened.
        if (data.recordCount() == 0) {
            state.SkipWithError("no sample pack; build the assets first");
            return;
        }
        benchmark::DoNotOptimize(data.find<LOCALSTC_Text>(87));
    }
}
BENCHMARK(BM_LoadIntoStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
