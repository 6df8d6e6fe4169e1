// The hexagon board's A* gap route on the largest shipped boards (7 x 7): the search between the
// pair of cells that costs the most, with the level's dots as walls as at the start of play, and on
// the same board emptied of everything but the two ends. Goal: under 50 us a search.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/line/colorlink/hex_path_search.h"
#include "puzzles/line/colorlink/hexagon_connect_model.h"

namespace {

using colorlink::CellPos;

std::vector<int> fileTags(int number) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/" + colorlink::hexLevelFile(number));
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<int> tags;
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root")) return tags;
    for (const auto& child : doc["root"]["children"].GetArray()) tags.push_back(child["tag"].GetInt());
    return tags;
}

struct Case {
    colorlink::HexagonConnectModel model;
    CellPos start;
    CellPos end;
    int file = 0;
};

// The slowest pair over every ordered pair of cells of every 7 x 7 sample board.
const Case& worstCase() {
    static const Case worst = [] {
        Case best;
        double bestSeconds = -1;
        for (int file = 1; file <= 10; ++file) {
            const auto level = colorlink::decodeHexLevel(fileTags(file));
            if (!level || level->size != 7) continue;
            colorlink::HexagonConnectModel model;
            if (!model.build(*level, false)) continue;
            const int n = level->size;
            for (int a = 0; a < n * n; ++a) {
                for (int b = 0; b < n * n; ++b) {
                    const CellPos s{a / n, a % n};
                    const CellPos e{b / n, b % n};
                    if (a == b || !colorlink::isHexCell(n, s) || !colorlink::isHexCell(n, e)) continue;
                    const auto t0 = std::chrono::steady_clock::now();
                    for (int k = 0; k < 20; ++k) benchmark::DoNotOptimize(model.findPath(s, e));
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    if (seconds > bestSeconds) {
                        bestSeconds = seconds;
                        best.model = model;
                        best.start = s;
                        best.end = e;
                        best.file = file;
                    }
                }
            }
        }
        return best;
    }();
    return worst;
}

void BM_GapRouteWorstPair(benchmark::State& state) {
    const Case& c = worstCase();
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<CellPos> route = c.model.findPath(c.start, c.end);
        length = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["file"] = c.file;
    state.counters["from"] = c.start.x * 10 + c.start.y;
    state.counters["to"] = c.end.x * 10 + c.end.y;
    state.counters["route"] = static_cast<double>(length);
}
BENCHMARK(BM_GapRouteWorstPair)->Unit(benchmark::kMicrosecond);

// The farthest corners of an empty 7 x 7 board: the longest route the search can be asked for.
void BM_GapRouteAcrossEmptyBoard(benchmark::State& state) {
    const int n = 7;
    std::vector<int> grid(static_cast<std::size_t>(n * n), colorlink::kGridFree);
    const CellPos start{0, 0};
    const CellPos end{n - 1, n - 1};
    grid[0] = colorlink::kGridStart;
    grid[static_cast<std::size_t>(n * n - 1)] = colorlink::kGridEnd;
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<CellPos> route = colorlink::APath::findPath(grid, n, start, end);
        length = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route"] = static_cast<double>(length);
}
BENCHMARK(BM_GapRouteAcrossEmptyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
