// Main-thread cost of the settings store per moment that changed something, on a store the size of
// a new player's after a first solve (about 60 keys): the frame end's commit (a snapshot handed to
// the writer thread) against writing the file through on the calling thread (temp, fsync, rename),
// which is what every change cost when each one was saved at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"

namespace {

struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / "bench_settings_store").string() + "/";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

void fill(eng::SettingsStore& s) {
    for (int g = 100; g <= 1300; g += 100) {
        s.setBool("mode_unlock_" + std::to_string(g), g <= 300);
        s.setInt("puzzle_challenge_level_" + std::to_string(g), 1);
        s.setBool("mode_play_" + std::to_string(g), g == 100);
    }
    for (int k = 0; k < 20; ++k) s.setInt("key_" + std::to_string(k), k * 1000);
    s.setString("CUR_CHALLENGE_DATA", "300,200,4,0|100,200,1,1|700,200,9,0");
}

// One change and the frame end's commit: what the main thread pays now.
void BM_ChangeThenCommit(benchmark::State& state) {
    Folder folder;
    eng::SettingsStore s(folder.path + "settings.json");
    fill(s);
    int n = 0;
    for (auto _ : state) {
        s.setInt("user_coin", ++n);
        s.commit();
    }
    s.flush();
}
BENCHMARK(BM_ChangeThenCommit)->Unit(benchmark::kMicrosecond);

// One change written through before the caller goes on: the cost of each save on the caller's
// thread when every change was saved at once (the reference).
void BM_ChangeThenWriteThrough(benchmark::State& state) {
    Folder folder;
    eng::SettingsStore s(folder.path + "settings.json");
    fill(s);
    int n = 0;
    for (auto _ : state) {
        s.setInt("user_coin", ++n);
        s.flush();
    }
}
BENCHMARK(BM_ChangeThenWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
