// Small dash-maze boards written as pictures: rows from the top, codes separated by spaces.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "puzzles/grid/dashmaze/dash_level.h"

namespace dashmaze::test {

inline DashLevel levelFromPicture(const std::vector<std::string>& topFirst, std::vector<int> solution = {}) {
    std::vector<std::vector<int>> rows;
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        std::istringstream in(*it);
        std::vector<int>& row = rows.emplace_back();
        for (int v; in >> v;) row.push_back(v);
    }
    DashLevel level;
    level.rows = static_cast<int>(rows.size());
    level.cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int c = 0; c < level.cols; ++c) {
        for (int r = 0; r < level.rows; ++r)
            level.cells.push_back(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    level.solution = std::move(solution);
    return level;
}

// The board's live codes as a picture in the same form.
template <typename Board>
std::vector<std::string> picture(const Board& board) {
    std::vector<std::string> out;
    for (int r = board.rows() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < board.cols(); ++c) {
            if (c > 0) line += ' ';
            line += std::to_string(board.code(board.cellIndex(c, r)));
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace dashmaze::test
