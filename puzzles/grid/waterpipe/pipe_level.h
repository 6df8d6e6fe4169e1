// Water-pipe level: piece kinds, directions, the openings of each kind and rotation state, and the
// reader of the nine LOCALSTC_waterpipe records and the LOCALSTC_waterpipeDirection record of a level.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/common/directions.h"
#include "puzzles/common/level_records.h"

namespace waterpipe {

// Directions; up is towards higher rows (row 0 is the bottom row on screen).
using puzzles::kDown;
using puzzles::kLeft;
using puzzles::kRight;
using puzzles::kUp;
using puzzles::reverseDirection;

// Piece kinds; 0 or less is an empty cell, 8 or more an inert piece without openings.
inline constexpr int kEmpty = 0;
inline constexpr int kSource = 1;
inline constexpr int kTarget = 2;
inline constexpr int kStraight = 3;
inline constexpr int kElbow = 4;
inline constexpr int kBridge = 5;
inline constexpr int kJunction = 6;
inline constexpr int kDoubleElbow = 7;

inline constexpr int kMaxSide = 9;

// Rotation states a kind uses (1..4 or 1..2); a piece with another state is read with state 1.
int stateCount(int kind);
// Number of water layers of a piece: 2 for a bridge and a double elbow, 0 for inert kinds.
int layerCount(int kind);
// Opening directions of each layer, in the order the flow follows them.
std::vector<std::vector<int>> openings(int kind, int state);
// Clockwise picture angle of each layer picture.
std::vector<int> pictureAngles(int kind, int state);
// The state after a tap: straight and double elbow toggle, elbow s + 1, junction 1-4-2-3; other kinds
// keep their state.
int tappedState(int kind, int state);
// Kinds a tap turns (the bridge only swaps its drawing order).
// Clockwise degrees (negative: counter-clockwise) a hint turns a piece's picture from state `from` to
// the solution state `to`; 0 when nothing turns.
int hintTurn(int kind, int from, int to);
inline constexpr bool turns(int kind) {
    return kind == kStraight || kind == kElbow || kind == kJunction || kind == kDoubleElbow;
}

// The nine cell strings of a record.
using PipeRecord = puzzles::LevelRecord<9>;
using PipeRecordLookup = puzzles::RecordLookup<9>;
// The start-rotation string of a level; null when the table has none.
using PipeDirectionLookup = std::function<const std::string*(int levelId)>;

struct PipeCell {
    int kind = kEmpty;
    int solution = 0;  // solution rotation state
    int colour = 0;    // 1..6 on sources and targets

    bool operator==(const PipeCell&) const = default;
};

struct PipeLevel {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<PipeCell>> cells;  // [row][column]
    std::vector<int> startRotations;           // one per piece, in piece order (row 0 first)

    bool operator==(const PipeLevel&) const = default;
};

// Reads level `levelId` from records 9L (row 0) to 9L - 8 and its start rotations. "-1" is no cell,
// "" an empty cell, "k", "k_s" or "k_s_c" a piece (missing numbers 0). Short rows are padded with
// empty cells; a start-rotation list shorter than the pieces gives state 1 for the rest (logged).
PipeLevel parsePipeLevel(int levelId, const PipeRecordLookup& records, const PipeDirectionLookup& directions);

// Tile scale and cell size of an R x C board: square boards 5..9 have their own scale.
float pipeBoardScale(int rows, int cols);
inline float pipeCellSize(int rows, int cols) {
    return 200.0f * pipeBoardScale(rows, cols) + 2.0f;
}

}  // namespace waterpipe
