// Value types shared by the sliding-block model, its solver and its layer: direction codes, block
// kinds, the board geometry in layer units and the records of a hint.
#pragma once

#include <cmath>
#include <cstdint>

#include "puzzles/common/directions.h"

namespace sliding {

// Direction codes; up is towards higher rows.
using puzzles::kDown;
using puzzles::kLeft;
using puzzles::kRight;
using puzzles::kUp;

// Block kinds.
inline constexpr int kHorizontal = 1;
inline constexpr int kVertical = 2;
inline constexpr int kTarget = 3;

// Axes: a block with axis 1 moves up and down, with axis 2 left and right.
inline constexpr int kAxisUpDown = 1;
inline constexpr int kAxisLeftRight = 2;

inline constexpr int kTargetId = 1;
inline constexpr int kMinBoard = 4;
inline constexpr int kMaxBoard = 6;

// One block of the board. x and y are the layer position of the centre of its first cell (bottom
// cell of a vertical block, left cell of a horizontal one); row and column are only updated when
// the block is released.
struct Block {
    int id = 0;
    int row = 0;
    int column = 0;
    int kind = 0;
    int axis = 0;
    int length = 0;
    float x = 0;
    float y = 0;
};

// Board placement in layer units: the scale and cell size follow N, the board is centred on the
// screen and the origin is the lower-left corner of cell (0, 0).
struct Geometry {
    int n = 0;
    float scale = 1;
    float cell = 200;
    float originX = 0;
    float originY = 0;

    static Geometry forBoard(int n, float screenWidth, float screenHeight) {
        Geometry g;
        g.n = n;
        if (n == 5) g.scale = 0.8f;
        if (n == 6) g.scale = 0.66f;
        g.cell = n == 5 ? 160.0f : n == 6 ? 132.0f : 200.0f;
        g.originX = screenWidth / 2 - static_cast<float>(n) * g.cell / 2;
        g.originY = screenHeight / 2 - static_cast<float>(n) * g.cell / 2;
        return g;
    }

    float centreX(int column) const { return originX + cell * static_cast<float>(column) + cell / 2; }
    float centreY(int row) const { return originY + cell * static_cast<float>(row) + cell / 2; }
    float minX() const { return originX + cell / 2; }
    float minY() const { return originY + cell / 2; }
    float maxX(int k) const { return minX() + cell * static_cast<float>(k); }
    float maxY(int k) const { return minY() + cell * static_cast<float>(k); }
    // Cell index of a layer coordinate, truncated toward zero.
    int columnAt(float x) const { return static_cast<int>(std::trunc((x - originX) / cell)); }
    int rowAt(float y) const { return static_cast<int>(std::trunc((y - originY) / cell)); }
};

// One block in a search state: its moving coordinate is row (axis 1) or column (axis 2).
struct localstc_block_data {
    int kind = 0;
    int column = 0;
    int row = 0;
    int extent = 0;  // length - 1
    int axis = 0;
    int id = 0;
};

// A one-cell move of the search.
struct Move {
    int id = 0;
    int direction = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// A run of moves of one block: the hint shows one ghost per step.
struct HintStep {
    int id = 0;
    int direction = 0;
    int count = 0;
    friend bool operator==(const HintStep&, const HintStep&) = default;
};

// Where a hint step leaves its block; direction is the step's direction code.
struct Ghost {
    int id = 0;
    int row = 0;
    int column = 0;
    int direction = 0;
    friend bool operator==(const Ghost&, const Ghost&) = default;
};

}  // namespace sliding
