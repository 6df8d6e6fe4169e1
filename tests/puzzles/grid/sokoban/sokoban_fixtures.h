// Box-pushing test fixtures: levels written as picture rows, top row first.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "puzzles/grid/sokoban/sokoban_board.h"

namespace sokoban::test {

// '#' wall, ' ' floor, '@' player, '$' box, '.' goal, '*' box on goal, 'x' void. The picture's
// bottom row is row 0.
inline SokobanLevel levelFromPicture(const std::vector<std::string>& picture, std::string solution = "") {
    // The level is put together directly, without the checks of parseSokobanLevel, so tests can
    // build boards with no player, no boxes or more than one player.
    SokobanLevel level;
    level.rows = static_cast<int>(picture.size());
    for (const std::string& line : picture) level.cols = std::max(level.cols, static_cast<int>(line.size()));
    // Lines are read from last to first, so the bottom line of the picture becomes cells[0].
    for (auto it = picture.rbegin(); it != picture.rend(); ++it) {
        // Each row starts as void at full width, so a line shorter than the widest one is padded
        // with void on the right.
        std::vector<int>& row = level.cells.emplace_back(static_cast<std::size_t>(level.cols), kVoid);
        for (std::size_t c = 0; c < it->size(); ++c) {
            switch ((*it)[c]) {
                case '#':
                    row[c] = kWall;
                    break;
                case ' ':
                    row[c] = kFloor;
                    break;
                case '@':
                    row[c] = kPlayer;
                    break;
                case '$':
                    row[c] = kBox;
                    break;
                case '.':
                    row[c] = kGoal;
                    break;
                case '*':
                    row[c] = kBoxOnGoal;
                    break;
                default:
                    row[c] = kVoid;
                    break;
            }
        }
    }
    level.solutionText = solution;
    // Fills the steps and their push flags together, keeping the two lists in step.
    level.solution = parseSokobanSolution(solution, &level.solutionPushes);
    return level;
}

// Level records keyed by id, for the reader.
struct Table {
    std::map<int, SokobanRecord> records;

    void row(int id, std::vector<std::string> cells, std::string solution = "") {
        // Creates the record on first use. Cells beyond the record's slots are dropped, and a
        // second call for the same id overwrites only the slots it lists but always replaces the
        // solution.
        SokobanRecord& r = records[id];
        for (std::size_t i = 0; i < cells.size() && i < r.strings.size(); ++i) r.strings[i] = cells[i];
        r.last = std::move(solution);
    }
    SokobanRecordLookup lookup() const {
        // The lookup refers to this table and returns pointers into its map, so the table must
        // outlive it. An id without a record gives null.
        return [this](int id) -> const SokobanRecord* {
            auto it = records.find(id);
            return it == records.end() ? nullptr : &it->second;
        };
    }
};

}  // namespace sokoban::test
