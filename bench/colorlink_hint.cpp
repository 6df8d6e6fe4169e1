// The classic colour-link hint on a 14 x 14 board whose first colour snakes through 182 cells: the
// hint as the game gives it (one update after the replay) against the replay with an update after
// every step (the reference, as a finger would draw it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "puzzles/line/colorlink/classic_connect_model.h"

namespace {

using colorlink::CellPos;
using colorlink::ClassicConnectModel;

std::string snakeLevel(int n) {
    auto cell = [](int x, int y) { return std::to_string(x) + "_" + std::to_string(y); };
    std::string snake, last;
    for (int y = 0; y < n - 1; ++y)
        for (int i = 0; i < n; ++i) {
            const int x = y % 2 == 0 ? i : n - 1 - i;
            snake += (snake.empty() ? "" : ",") + cell(x, y);
        }
    for (int x = n - 1; x >= 0; --x) last += (last.empty() ? "" : ",") + cell(x, n - 1);
    return std::to_string(n) + "|0|" + snake + "+" + last;
}

ClassicConnectModel freshBoard() {
    static const auto level = colorlink::parseConnectLevel(snakeLevel(14), colorlink::LevelForm::Classic);
    ClassicConnectModel m;
    m.build(*level, false);
    return m;
}

void BM_ClassicHint(benchmark::State& state) {
    const ClassicConnectModel start = freshBoard();
    for (auto _ : state) {
        state.PauseTiming();
        ClassicConnectModel m = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.hint());
    }
}
BENCHMARK(BM_ClassicHint)->Unit(benchmark::kMicrosecond);

void BM_ClassicHintStepByStepReference(benchmark::State& state) {
    const ClassicConnectModel start = freshBoard();
    const std::vector<CellPos> path = start.getSolutionPaths().at(*start.chooseHint());
    for (auto _ : state) {
        state.PauseTiming();
        ClassicConnectModel m = start;
        state.ResumeTiming();
        m.chooseFunc(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            m.moveFunc(path[i]);
            m.updateState();
        }
        benchmark::DoNotOptimize(m.endFunc());
    }
}
BENCHMARK(BM_ClassicHintStepByStepReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
