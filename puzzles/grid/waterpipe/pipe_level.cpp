/*
 * Turns level records into a grid of cells and holds the rotation rules of the pieces.
 * parsePipeLevel() collects the rows, pads them to a rectangle and fits the start rotations to the
 * number of pieces; when it cannot build a board it returns a level with zero rows. openings()
 * turns the base directions of a kind by the angles from pictureAngles(), so water and pictures
 * follow the same rotation. tappedState() and hintTurn() have to agree with those angles, a tap
 * being a quarter turn clockwise.
 */
#include "puzzles/grid/waterpipe/pipe_level.h"
#include "util/text_numbers.h"

#include <algorithm>
#include <climits>

#include "puzzles/common/model_log.h"

namespace waterpipe {

namespace {

int leadingInt(std::string_view s) {
    return text_util::leadingInt(s).value_or(0);
}

// Empty text and "null" give an empty list, but an empty part between underscores counts as 0:
// "4__2" gives 4, 0, 2.
std::vector<int> splitInts(std::string_view text) {
    std::vector<int> out;
    if (text.empty() || text == "null") return out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('_', start);
        out.push_back(leadingInt(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// Clockwise quarter turns of a direction.
int turnClockwise(int d, int quarters) {
    static constexpr std::array<int, 4> kRing = {kUp, kRight, kDown, kLeft};
    for (std::size_t i = 0; i < kRing.size(); ++i) {
        // The double modulo brings negative counts into 0..3, so -1 acts as 3. Right turned by
        // three quarters is index 1 + 3, which wraps to 0, up.
        if (kRing[i] == d) return kRing[(i + static_cast<std::size_t>(((quarters % 4) + 4) % 4)) % 4];
    }
    return d;
}

std::vector<int> turned(std::vector<int> dirs, int angle) {
    for (int& d : dirs) d = turnClockwise(d, angle / 90);
    return dirs;
}

// Angle of the single picture of sources, targets and junctions by state.
int facingAngle(int state) {
    // Entry 0 is padding, so the state is the index. States 1, 2, 3, 4 stand at 0, 180, 270, 90,
    // an order different from the elbow's.
    static constexpr std::array<int, 5> kAngle = {0, 0, 180, 270, 90};
    return state >= 1 && state <= 4 ? kAngle[static_cast<std::size_t>(state)] : 0;
}

}  // namespace

int stateCount(int kind) {
    switch (kind) {
        case kSource:
        case kTarget:
        case kElbow:
        case kJunction:
            return 4;
        case kStraight:
        case kDoubleElbow:
            return 2;
        default:
            return 1;
    }
}

int layerCount(int kind) {
    if (kind == kBridge || kind == kDoubleElbow) return 2;
    return kind >= kSource && kind <= kDoubleElbow ? 1 : 0;
}

std::vector<int> pictureAngles(int kind, int state) {
    switch (kind) {
        case kSource:
        case kTarget:
        case kJunction:
            return {facingAngle(state)};
        case kStraight:
            return {state == 2 ? 90 : 0};
        case kElbow:
            return {state >= 1 && state <= 4 ? (state - 1) * 90 : 0};
        case kBridge:
            return {0, 90};
        case kDoubleElbow:
            // A quarter turn from state 1 takes the pair to 180 and 360, which looks like state 2
            // with the two layers exchanged.
            return state == 2 ? std::vector<int>{0, 180} : std::vector<int>{90, 270};
        default:
            return {};
    }
}

// An elbow in state 3 has angle 180, so its right and down become left and up. The result has one
// list per angle, and a kind without openings gives an empty result.
std::vector<std::vector<int>> openings(int kind, int state) {
    const std::vector<int> angles = pictureAngles(kind, state);
    std::vector<int> base;
    switch (kind) {
        case kSource:
        case kTarget:
            base = {kUp};
            break;
        case kStraight:
        case kBridge:
            base = {kUp, kDown};
            break;
        case kElbow:
        case kDoubleElbow:
            base = {kRight, kDown};
            break;
        case kJunction:
            base = {kUp, kLeft, kRight};
            break;
        default:
            return {};
    }
    std::vector<std::vector<int>> out;
    for (int angle : angles) out.push_back(turned(base, angle));
    return out;
}

int tappedState(int kind, int state) {
    switch (kind) {
        case kStraight:
        case kDoubleElbow:
            return state == 1 ? 2 : 1;
        case kElbow:
            return state >= 4 ? 1 : state + 1;
        case kJunction: {
            // Each step adds 90 degrees to facingAngle(): states 1, 4, 2, 3 stand at 0, 90, 180,
            // 270. Changing one table without the other would make the picture jump after a tap.
            static constexpr std::array<int, 5> kNext = {1, 4, 3, 1, 2};
            return state >= 1 && state <= 4 ? kNext[static_cast<std::size_t>(state)] : 1;
        }
        default:
            return state;
    }
}

int hintTurn(int kind, int from, int to) {
    // The range check also keeps both indexes inside the tables below. An elbow going from 1 to 4
    // gets -90 rather than three quarter turns clockwise.
    if (from == to || from < 1 || from > 4 || to < 1 || to > 4) return 0;
    // [from][to]; the elbow and the junction take the shorter way, as their pictures were drawn.
    static constexpr int kElbowTurn[5][5] = {
        {}, {0, 0, 90, -180, -90}, {0, -90, 0, 90, 180}, {0, 180, -90, 0, 90}, {0, 90, 180, -90, 0}};
    static constexpr int kJunctionTurn[5][5] = {
        {}, {0, 0, 180, -90, 90}, {0, -180, 0, 90, -90}, {0, 90, -90, 0, 180}, {0, -90, 90, 180, 0}};
    switch (kind) {
        case kStraight:
        case kDoubleElbow:
            return 90;
        case kElbow:
            return kElbowTurn[from][to];
        case kJunction:
            return kJunctionTurn[from][to];
        default:
            return 0;
    }
}

float pipeBoardScale(int rows, int cols) {
    // Boards that are not square, or have a side without an entry, keep scale 1. A 7 x 7 board
    // gets 0.65, which makes its cells 200 * 0.65 + 2 = 132 wide.
    if (rows != cols) return 1.0f;
    switch (rows) {
        case 5:
            return 0.9f;
        case 6:
            return 0.8f;
        case 7:
            return 0.65f;
        case 8:
            return 0.6f;
        case 9:
            return 0.53f;
        default:
            return 1.0f;
    }
}

PipeLevel parsePipeLevel(int levelId, const PipeRecordLookup& records,
                         const PipeDirectionLookup& directions) {
    PipeLevel level;
    // The upper bound keeps 9 * levelId from overflowing an int.
    if (levelId <= 0 || levelId > INT_MAX / 9) {
        puzzles::logWarn("water pipes: level id ", levelId, " has no records");
        return level;
    }
    const int top = 9 * levelId;
    std::vector<std::vector<PipeCell>> rowList;
    int rows = 0;
    int cols = 0;
    for (int k = 1; k <= 9; ++k) {
        // Level 2 reads records 18 down to 10, its bottom row first.
        const PipeRecord* record = records ? records(top - (k - 1)) : nullptr;
        if (!record) continue;
        std::vector<PipeCell>& row = rowList.emplace_back();
        for (std::size_t j = 0; j < record->strings.size(); ++j) {
            const std::string& s = record->strings[j];
            if (s == "-1") continue;
            cols = static_cast<int>(j) + 1;
            if (j == 0) rows = k;
            if (s.empty()) {
                row.push_back({});
                continue;
            }
            std::vector<int> parts = splitInts(s);
            if (parts.empty() || parts.size() > 3) continue;
            // A cell "4_3" ends as kind 4, solution 3 and colour 0.
            parts.resize(3, 0);
            row.push_back({parts[0], parts[1], parts[2]});
        }
    }
    if (rows == 0 || cols == 0) {
        puzzles::logWarn("water pipes level ", levelId, ": no row with a first cell, level left empty");
        return level;
    }
    level.rows = rows;
    level.cols = cols;
    level.cells.assign(static_cast<std::size_t>(rows), std::vector<PipeCell>(static_cast<std::size_t>(cols)));
    bool padded = false;
    for (std::size_t r = 0; r < level.cells.size(); ++r) {
        if (r >= rowList.size() || rowList[r].size() < static_cast<std::size_t>(cols)) padded = true;
        if (r >= rowList.size()) continue;
        // Both bounds are needed: cells beyond cols are dropped, and cells a short row lacks keep
        // the default empty value.
        for (std::size_t c = 0; c < level.cells[r].size() && c < rowList[r].size(); ++c) {
            level.cells[r][c] = rowList[r][c];
        }
    }
    if (padded)
        puzzles::logWarn("water pipes level ", levelId, ": short or missing rows padded with empty cells");

    int pieces = 0, sources = 0;
    for (const auto& row : level.cells) {
        for (const PipeCell& cell : row) {
            // Inert kinds of 8 or more count as pieces too, so they take a place in the list of
            // start rotations.
            pieces += cell.kind >= kSource ? 1 : 0;
            sources += cell.kind == kSource ? 1 : 0;
        }
    }
    // No water runs without a source, so no pipe could ever carry it.
    if (sources == 0) {
        puzzles::logWarn("water pipes level ", levelId,
                         ": no source, the level cannot be won; level left empty");
        // Returning a new level drops the rows already filled in, so callers see zero rows.
        return {};
    }
    const std::string* text = directions ? directions(levelId) : nullptr;
    if (text) level.startRotations = splitInts(*text);
    // The resize works both ways. Three rotations for five pieces are followed by two 1s, while
    // seven are cut to the first five.
    if (static_cast<int>(level.startRotations.size()) != pieces) {
        puzzles::logWarn("water pipes level ", levelId, ": ", level.startRotations.size(),
                         " start rotations for ", pieces, " pieces; missing ones are 1");
        level.startRotations.resize(static_cast<std::size_t>(pieces), 1);
    }
    return level;
}

}  // namespace waterpipe
