// Hint search on the sample sliding-block levels: time per search, states expanded and stored,
// the level's reachable states and the search's reserved memory; the longest frame slice. The reference
// search over whole block lists and 64-byte masks runs on the same levels for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "puzzles/slide/sliding/sliding_hint_search.h"
#include "puzzles/slide/sliding/sliding_solver.h"
#include "tests/puzzles/slide/sliding/escape_table.h"
#include "tests/puzzles/slide/sliding/oracle.h"

namespace {

sliding::SolverStart startOf(int levelId) {
    static const auto table = sliding::test::readEscapeTable();
    const sliding::Level level = sliding::parseLevel(sliding::test::levelRows(table, levelId), levelId);
    return sliding::Board(level, sliding::Geometry::forBoard(level.n, 720, 1280)).solverStart();
}

// Levels: 15 has the longest solution (72 moves), 14 is the 6 x 6 level with a 50-move optimum,
// 10010 the level with the most reachable states.
void BM_HintSearch(benchmark::State& state) {
    const sliding::SolverStart start = startOf(static_cast<int>(state.range(0)));
    std::size_t moves = 0, expanded = 0, stored = 0, memory = 0;
    for (auto _ : state) {
        sliding::Solver solver(start);
        benchmark::DoNotOptimize(solver.run());
        moves = solver.moves().size();
        expanded = solver.statesExpanded();
        stored = solver.statesStored();
        memory = solver.memoryBytes();
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["stored"] = static_cast<double>(stored);
    state.counters["reachable"] = static_cast<double>(sliding::Solver::countReachable(start, 10'000'000));
    state.counters["peak_bytes"] = static_cast<double>(memory);
}
BENCHMARK(BM_HintSearch)->Arg(15)->Arg(14)->Arg(10010)->Arg(10007)->Unit(benchmark::kMillisecond);

// No way out: block 2 sits at the right end of the target's row, so the search exhausts all
// 176727 reachable states before it gives up. The worst case a bad level can cost.
sliding::SolverStart startWithoutPath() {
    const std::vector<std::vector<std::string>> bottomFirst = {
        {"0", "0", "4", "4", "0", "0"}, {"0", "0", "0", "0", "6", "6"},  {"1", "1", "0", "0", "2", "2"},
        {"7", "7", "0", "0", "0", "0"}, {"9", "8", "8", "0", "5", "10"}, {"9", "3", "3", "0", "5", "10"},
    };
    sliding::RecordRows rows;
    for (std::size_t k = 0; k < bottomFirst.size(); ++k) rows[k] = bottomFirst[k];
    const sliding::Level level = sliding::parseLevel(rows, 0);
    return sliding::Board(level, sliding::Geometry::forBoard(level.n, 720, 1280)).solverStart();
}

void BM_HintSearchWithoutPath(benchmark::State& state) {
    const sliding::SolverStart start = startWithoutPath();
    std::size_t expanded = 0, memory = 0;
    for (auto _ : state) {
        sliding::Solver solver(start);
        benchmark::DoNotOptimize(solver.run());
        expanded = solver.statesExpanded();
        memory = solver.memoryBytes();
    }
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["reachable"] = static_cast<double>(sliding::Solver::countReachable(start, 10'000'000));
    state.counters["peak_bytes"] = static_cast<double>(memory);
}
BENCHMARK(BM_HintSearchWithoutPath)->Unit(benchmark::kMillisecond);

// The search as the hint runs it, one slice a frame: the longest slice and the slice count of the
// board without a way out. Arg 0: slices bounded by the frame's time share (the hint's way);
// arg 1: slices of 20,000 expansions (the reference, bounded by count).
void BM_HintSearchSlices(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const sliding::SolverStart start = startWithoutPath();
    const bool byTime = state.range(0) == 0;
    double worst = 0;
    std::size_t slices = 0;
    for (auto _ : state) {
        sliding::Solver solver(start);
        slices = 0;
        for (sliding::SolveStatus s = sliding::SolveStatus::Running; s == sliding::SolveStatus::Running;) {
            const auto begin = Clock::now();
            s = byTime ? solver.run(SIZE_MAX, begin + sliding::HintSearch::kFrameSlice) : solver.run(20'000);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            ++slices;
        }
    }
    state.counters["worst_slice_ms"] = worst;
    state.counters["slices"] = static_cast<double>(slices);
}
BENCHMARK(BM_HintSearchSlices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReferenceSearch(benchmark::State& state) {
    const sliding::SolverStart start = startOf(static_cast<int>(state.range(0)));
    std::size_t moves = 0;
    for (auto _ : state) {
        const auto path = sliding::test::oracleSolve(start);
        moves = path ? path->size() : 0;
    }
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_ReferenceSearch)->Arg(15)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
