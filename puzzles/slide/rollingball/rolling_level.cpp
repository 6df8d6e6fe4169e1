/*
 * Turns eight text records into a checked level. Each board is read row by row from the bottom,
 * both must be squares of the same size, and the rows are then turned into column-major grids
 * whose cells are validated. A failed check logs its reason and yields an empty level, so callers
 * need only test for emptiness. The play model relies on these checks, above all on there being
 * one start with a single port.
 */
#include "puzzles/slide/rollingball/rolling_level.h"

#include <climits>
#include <cstdlib>

#include "puzzles/common/level_records.h"
#include "puzzles/common/model_log.h"

namespace rolling {
namespace {

Level reject(int levelId, const char* why) {
    puzzles::logWarn("rolling ball: level ", levelId, ": ", why, "; the board stays empty");
    return {};
}

// Only the exact text "-1" marks a position outside the board; "0" is an empty cell inside it.
bool outside(const std::string& s) {
    return s == "-1";
}

// Reads one board (start or answer) of the records into rows; false when its shape is not a
// lower-left square or a cell inside is missing.
bool readSquare(const BallRecords& records, bool answer, int& size, std::vector<std::vector<int>>& rows) {
    rows.clear();
    bool ended = false;
    for (const auto& record : records) {
        // The absent case makes a temporary array, which the const reference keeps alive for this
        // pass; the record tests below keep it from being read as cells.
        const auto& strings =
            record ? (answer ? record->answer : record->start) : std::array<std::string, 8>{};
        // The width is the run of inside cells from the left, and everything after it must be
        // outside: three cells then five "-1" give 3, while a cell after a "-1" fails.
        int width = 0;
        while (width < 8 && record && !outside(strings[static_cast<std::size_t>(width)])) ++width;
        for (int k = width; k < 8 && record; ++k) {
            if (!outside(strings[static_cast<std::size_t>(k)])) return false;
        }
        if (!record || width == 0) {
            // An absent or fully outside row ends the board; only more such rows may follow.
            ended = true;
            continue;
        }
        if (ended) return false;  // a board row above a gap
        std::vector<int> row;
        for (int k = 0; k < width; ++k) {
            const std::optional<int> v = parseCell(strings[static_cast<std::size_t>(k)]);
            if (!v) return false;
            row.push_back(*v);
        }
        rows.push_back(std::move(row));
    }
    // No rows at all passes here with size 0; parseLevel's size check rejects it.
    size = static_cast<int>(rows.size());
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != size) return false;
    }
    return true;
}

bool validCells(const std::vector<int>& grid) {
    int starts = 0;
    int goals = 0;
    for (int v : grid) {
        if (v == 0) continue;
        const int type = v / 100;
        const int kind = v % 100;
        // Zero was skipped above, so a value like 5 (type 0) or 400 (kind 0) fails here.
        if (type < kStart || type > kMovable || kind < 1 || kind > 10) return false;
        if (type == kStart || type == kGoal) {
            // Kinds above 4 have two ports, but the ball must leave the start and enter the goal
            // by a single one.
            if (kind > 4) return false;
            (type == kStart ? starts : goals) += 1;
        }
    }
    return starts == 1 && goals == 1;
}

}  // namespace

std::vector<int> levelRecordIds(int levelId) {
    return puzzles::levelRecordIds(levelId, 8);
}

// "4_7" gives 407, and pieces after the second are ignored. "4_" gives 400, which validCells later
// refuses for its kind 0. A piece without leading digits reads as 0.
std::optional<int> parseCell(const std::string& text) {
    if (text.empty() || text == "null") return std::nullopt;
    std::vector<long> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('_', start);
        const std::string piece =
            text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        pieces.push_back(std::strtol(piece.c_str(), nullptr, 10));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // Values beyond a cell's range are clamped into a type no tile has, so they are rejected later.
    auto clamp = [](long v) { return static_cast<int>(v < -1000 ? -1000 : v > 1000 ? 1000 : v); };
    // Clamping also keeps the sum within int: the largest result is 1000 x 100 + 1000 = 101000.
    if (pieces.size() >= 2) return clamp(pieces[0]) * 100 + clamp(pieces[1]);
    return clamp(pieces[0]);
}

// Kinds 1 to 4 have one port, 5 and 6 run straight, 7 to 10 bend. The walk enters by one listed
// port and leaves by the other, so a two-port kind must list exactly two.
std::vector<int> portDirections(int kind) {
    switch (kind) {
        case 1:
            return {kUp};
        case 2:
            return {kRight};
        case 3:
            return {kDown};
        case 4:
            return {kLeft};
        case 5:
            return {kUp, kDown};
        case 6:
            return {kLeft, kRight};
        case 7:
            return {kDown, kRight};
        case 8:
            return {kLeft, kDown};
        case 9:
            return {kRight, kUp};
        case 10:
            return {kUp, kLeft};
        default:
            return {};
    }
}

Level parseLevel(const BallRecords& records, int levelId) {
    int size = 0;
    int answerSize = 0;
    std::vector<std::vector<int>> startRows;
    std::vector<std::vector<int>> answerRows;
    if (!readSquare(records, false, size, startRows))
        return reject(levelId, "the start board is not a full square");
    if (!readSquare(records, true, answerSize, answerRows) || answerSize != size) {
        return reject(levelId, "the answer board does not match the start board");
    }
    if (size < 4 || size > 6) return reject(levelId, "the board is not 4, 5 or 6 cells wide");
    // The par sits in the last record even though a board of at most 6 rows has no cells there, so
    // that record must exist while other unused rows may be absent.
    if (!records[7]) return reject(levelId, "the record holding the par is missing");

    Level level;
    level.size = size;
    for (int c = 0; c < size; ++c) {
        for (int r = 0; r < size; ++r) {
            // The outer loop runs over columns, so row r of column c lands at c x size + r: at
            // size 4, column 1, row 2 becomes index 6. Both boards were checked to be squares of
            // this size, which keeps the lookups in range.
            level.board.push_back(startRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            level.answer.push_back(answerRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    if (!validCells(level.board) || !validCells(level.answer)) {
        return reject(levelId,
                      "a cell is not a tile of type 1-4 and kind 1-10, or start and goal are not one each");
    }
    level.par = records[7]->par;
    if (level.par < 0) return reject(levelId, "the par is negative");
    return level;
}

}  // namespace rolling
