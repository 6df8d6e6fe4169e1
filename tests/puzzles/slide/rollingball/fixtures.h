// Builds rolling-ball records from rows of cell strings, and reads the sample table.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "build_config.h"
#include "puzzles/slide/rollingball/rolling_board.h"
#include "puzzles/slide/rollingball/rolling_level.h"

namespace rolling::test {

// Rows bottom first; each row lists its cells left to right. The answer repeats the start unless
// given. Cells beyond a row and rows beyond the list are "-1".
inline BallRecords recordsOf(const std::vector<std::vector<std::string>>& start, int par = 3,
                             const std::vector<std::vector<std::string>>& answer = {}) {
    BallRecords records;
    const auto& ans = answer.empty() ? start : answer;
    for (std::size_t row = 0; row < 8; ++row) {
        BallRecord rec;
        for (std::size_t c = 0; c < 8; ++c) {
            rec.start[c] = row < start.size() && c < start[row].size() ? start[row][c] : "-1";
            rec.answer[c] = row < ans.size() && c < ans[row].size() ? ans[row][c] : "-1";
        }
        rec.par = row == 7 ? par : 0;
        records[row] = rec;
    }
    return records;
}

// Record id -> record; empty when the file is missing or malformed.
inline std::map<int, BallRecord> readBallTable() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_Ball.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, BallRecord> out;
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (const auto& r : doc.GetArray()) {
        if (!r.IsArray() || r.Size() != 19 || !r[0].IsInt() || !r[9].IsInt() || !r[18].IsInt()) return {};
        BallRecord rec;
        for (rapidjson::SizeType i = 0; i < 8; ++i) {
            if (!r[1 + i].IsString() || !r[10 + i].IsString()) return {};
            rec.start[i] = r[1 + i].GetString();
            rec.answer[i] = r[10 + i].GetString();
        }
        rec.par = r[18].GetInt();
        out[r[0].GetInt()] = rec;
    }
    return out;
}

inline BallRecords levelRecords(const std::map<int, BallRecord>& table, int levelId) {
    BallRecords records;
    const std::vector<int> ids = levelRecordIds(levelId);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto it = table.find(ids[k]);
        if (it != table.end()) records[k] = it->second;
    }
    return records;
}

inline std::vector<int> gridOf(const Board& board) {
    std::vector<int> grid;
    for (int i = 0; i < board.size() * board.size(); ++i) grid.push_back(board.value(i));
    return grid;
}

// One tile move: the cell the tile stands on and the direction.
struct Move {
    int cell = 0;
    int direction = 0;
};

struct Search {
    int depth = -1;
    std::set<std::vector<int>> solved;  // connected boards at that depth
    std::vector<Move> moves;            // the first connecting sequence found
};

// Breadth-first over single tile moves, up to maxDepth moves.
inline Search shortest(const Board& start, int maxDepth) {
    Search out;
    std::set<std::vector<int>> seen{gridOf(start)};
    std::vector<std::pair<Board, std::vector<Move>>> frontier{{start, {}}};
    for (int depth = 1; depth <= maxDepth && out.depth < 0; ++depth) {
        std::vector<std::pair<Board, std::vector<Move>>> next;
        for (const auto& [b, moves] : frontier) {
            for (const Tile& t : b.tiles()) {
                if (t.type != kMovable) continue;
                for (int d : {kUp, kDown, kLeft, kRight}) {
                    Board c = b;
                    c.select(t.cell);
                    const MoveResult r = c.move(d);
                    if (!r.moved) continue;
                    std::vector<Move> path = moves;
                    path.push_back({t.cell, d});
                    if (r.connected) {
                        if (out.depth < 0) out.moves = path;
                        out.depth = depth;
                        out.solved.insert(gridOf(c));
                    } else if (seen.insert(gridOf(c)).second) {
                        next.emplace_back(c, std::move(path));
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return out;
}

}  // namespace rolling::test
