// Small boards for the sliding-block tests, written top row first as space-separated cells.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_level.h"

namespace sliding::test {

// Records 8L..8L-7 for the picture: the bottom row first, then empty records up to eight.
inline RecordRows rowsFromPicture(const std::vector<std::string>& topFirst) {
    RecordRows rows;
    std::size_t k = 0;
    for (auto it = topFirst.rbegin(); it != topFirst.rend() && k < rows.size(); ++it, ++k) {
        std::vector<std::string> cells;
        std::istringstream in(*it);
        for (std::string cell; in >> cell;) cells.push_back(cell == "." ? "" : cell);
        cells.resize(6);
        rows[k] = cells;
    }
    for (; k < rows.size(); ++k) rows[k] = std::vector<std::string>(6);
    return rows;
}

// Screen 800 x 800: the origin is (0, 0) for 4 x 4 and 5 x 5 boards and (4, 4) for 6 x 6.
inline Board boardFromPicture(const std::vector<std::string>& topFirst) {
    const Level level = parseLevel(rowsFromPicture(topFirst), 1);
    return Board(level, Geometry::forBoard(level.n, 800, 800));
}

inline int indexOf(const Board& board, int id) {
    for (std::size_t i = 0; i < board.blocks().size(); ++i) {
        if (board.blocks()[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Touches the centre of the block's first cell.
inline bool touchBlock(Board& board, int id) {
    const Block& b = board.blocks()[static_cast<std::size_t>(indexOf(board, id))];
    return board.touchBegan(b.x, b.y);
}

// A finger that drags by relative amounts.
struct Finger {
    Board& board;
    float x = 0;
    float y = 0;

    bool down(int id) {
        const Block& b = board.blocks()[static_cast<std::size_t>(indexOf(board, id))];
        x = b.x;
        y = b.y;
        return board.touchBegan(x, y);
    }
    MoveResult move(float dx, float dy) {
        x += dx;
        y += dy;
        return board.touchMoved(x, y);
    }
    Release up() { return board.release(); }
};

// Plays the steps with drags of a quarter cell per move event, checking that every release puts the
// block where its step ends. Returns true when the target left the board.
inline bool replaySteps(Board& board, const std::vector<HintStep>& steps) {
    Finger f{board};
    const float q = board.geometry().cell / 4;
    for (const HintStep& s : steps) {
        if (!f.down(s.id) || board.selected() < 0) {
            ADD_FAILURE() << "block " << s.id << " cannot be taken";
            return false;
        }
        const Block before = board.blocks()[static_cast<std::size_t>(board.selected())];
        const float dx = s.direction == kRight ? q : s.direction == kLeft ? -q : 0;
        const float dy = s.direction == kUp ? q : s.direction == kDown ? -q : 0;
        for (int k = 0; k < 4 * s.count; ++k) {
            if (f.move(dx, dy) == MoveResult::TargetLeaves) return true;
        }
        const Release r = f.up();
        const Block& after = board.blocks()[static_cast<std::size_t>(r.index)];
        const int dRow = s.direction == kUp ? s.count : s.direction == kDown ? -s.count : 0;
        const int dColumn = s.direction == kRight ? s.count : s.direction == kLeft ? -s.count : 0;
        if (after.row != before.row + dRow || after.column != before.column + dColumn) {
            ADD_FAILURE() << "block " << s.id << " stopped at (" << after.row << ", " << after.column << ")";
            return false;
        }
    }
    return false;
}

}  // namespace sliding::test
