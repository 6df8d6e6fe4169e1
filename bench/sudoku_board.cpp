// Number grid on a full board (every blank entered, one of them wrong): the hint that reveals the
// last wrong cell, and the conflict check the screen runs over all 81 cells after each input (with
// the colours it derives), against a pairwise comparison of every cell with every other.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>

#include "build_config.h"
#include "puzzles/grid/sudoku/sudoku_board.h"

namespace {

using namespace sudoku;

SudokuLevel shippedLevel(int levelId) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_Sudu.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, SudokuRecord> records;
    if (doc.IsArray()) {
        for (const auto& r : doc.GetArray()) {
            if (!r.IsArray() || r.Size() != 21 || !r[0].IsInt()) continue;
            SudokuRecord rec;
            for (rapidjson::SizeType i = 0; i < 9; ++i) {
                rec.strings[i] = r[i + 1].IsString() ? r[i + 1].GetString() : "";
                rec.strings[i + 9] = r[i + 11].IsString() ? r[i + 11].GetString() : "";
            }
            records[r[0].GetInt()] = rec;
        }
    }
    return parseSudokuLevel(levelId, [&records](int id) -> const SudokuRecord* {
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    });
}

// Every blank holds its solution except the first, which holds a wrong digit; that cell is selected.
SudokuBoard fullBoard() {
    const SudokuLevel level = shippedLevel(10);
    Progress progress;
    progress.entered = level.solution;
    progress.hints.assign(level.solution.size(), 0);
    progress.entered[0] = level.solution[0] % 9 + 1;
    SudokuBoard board(level, progress);
    board.select(level.blanks[0] / kSide, level.blanks[0] % kSide);
    return board;
}

void BM_HintOnFullBoard(benchmark::State& state) {
    const SudokuBoard full = fullBoard();
    puzzles::SeededRandom random;
    for (auto _ : state) {
        SudokuBoard board = full;
        benchmark::DoNotOptimize(board.hint(random));
    }
}
BENCHMARK(BM_HintOnFullBoard);

void BM_CopyOfFullBoard(benchmark::State& state) {
    const SudokuBoard full = fullBoard();
    for (auto _ : state) {
        SudokuBoard board = full;
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_CopyOfFullBoard);

void BM_ConflictCheckOfAllCells(benchmark::State& state) {
    const SudokuBoard board = fullBoard();
    for (auto _ : state) {
        int n = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            n += board.conflicts(cell) ? 1 : 0;
            n += static_cast<int>(board.digitColour(cell)) + static_cast<int>(board.background(cell));
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ConflictCheckOfAllCells);

// The reference: each cell compared with every other cell of the board.
void BM_ConflictCheckPairwiseReference(benchmark::State& state) {
    const SudokuBoard board = fullBoard();
    for (auto _ : state) {
        int n = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const int v = board.value(cell);
            for (int i = 0; v != 0 && i < kCells; ++i) {
                const bool unit = i / kSide == cell / kSide || i % kSide == cell % kSide ||
                                  (i / kSide / 3 == cell / kSide / 3 && i % kSide / 3 == cell % kSide / 3);
                if (i != cell && unit && board.value(i) == v) {
                    ++n;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ConflictCheckPairwiseReference);

}  // namespace

BENCHMARK_MAIN();
