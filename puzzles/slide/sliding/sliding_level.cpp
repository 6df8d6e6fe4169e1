/*
 * Turns a level's text records into a grid of block ids and a list of blocks. parseLevel takes the
 * board size from the first record present, reads the cells, then derives each block's first cell,
 * length and axis from where its id appears. The first check that fails ends the parse through
 * reject(), which logs the reason and returns an empty level. A level that passes has ids running
 * from 1 in list order and straight, unbroken blocks of at least two cells.
 */
#include "puzzles/slide/sliding/sliding_level.h"

#include <climits>
#include <cstdlib>

#include "puzzles/common/level_records.h"
#include "puzzles/common/model_log.h"

namespace sliding {
namespace {

constexpr int kCellsPerRecord = 6;

// A position past the end and an empty string both count as no cell.
bool hasCell(const std::vector<std::string>& row, int position) {
    return position < static_cast<int>(row.size()) && !row[static_cast<std::size_t>(position)].empty();
}

// Number of leading cells when the record holds exactly strings 1..k, else -1.
int cellRun(const std::vector<std::string>& row) {
    int k = 0;
    while (k < kCellsPerRecord && hasCell(row, k)) ++k;
    // A filled string after a gap breaks the run: with strings 1, 2 and 4 filled the result is -1,
    // with none filled it is 0.
    for (int p = k; p < kCellsPerRecord; ++p) {
        if (hasCell(row, p)) return -1;
    }
    return k;
}

Level reject(int levelId, const char* why) {
    puzzles::logWarn("sliding blocks: level ", levelId, ": ", why, "; the board stays empty");
    return {};
}

}  // namespace

std::vector<int> levelRecordIds(int levelId) {
    return puzzles::levelRecordIds(levelId, 8);
}

Level parseLevel(const RecordRows& rows, int levelId) {
    std::vector<const std::vector<std::string>*> present;
    for (const auto& row : rows) {
        if (row) present.push_back(&*row);
    }
    if (present.empty()) return reject(levelId, "no records");

    const int n = cellRun(*present.front());
    if (n < kMinBoard || n > kMaxBoard) return reject(levelId, "board size is not 4, 5 or 6");
    if (static_cast<int>(present.size()) < n) return reject(levelId, "fewer rows than columns");
    for (std::size_t r = 0; r < present.size(); ++r) {
        // The first n rows need exactly n cells and any further record must be blank, so on a
        // board of 5 a sixth record may exist but holds nothing.
        const int expected = static_cast<int>(r) < n ? n : 0;
        if (cellRun(*present[r]) != expected) return reject(levelId, "a row is short, long or broken");
    }

    Level level;
    level.n = n;
    level.grid.assign(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
    int maxId = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // strtol semantics: text that is not a number reads as a free cell.
            const long v = std::strtol(
                (*present[static_cast<std::size_t>(r)])[static_cast<std::size_t>(c)].c_str(), nullptr, 10);
            // No board can hold more ids than cells, so 36 is the limit on a board of 6. This also
            // keeps the cast to int in range, as strtol returns a huge value on overflow.
            if (v < 0 || v > n * n) return reject(levelId, "a cell value is out of range");
            level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<int>(v);
            if (v > maxId) maxId = static_cast<int>(v);
        }
    }
    if (maxId == 0) return reject(levelId, "no target block");

    // Going through the ids in order puts each block at index id - 1, which the board's hint code
    // relies on.
    for (int id = 1; id <= maxId; ++id) {
        Block b;
        b.id = id;
        int count = 0;
        bool sameRow = true;
        bool sameColumn = true;
        int lastRow = -1;
        int lastColumn = -1;
        bool contiguous = true;
        // Bottom-up, left-to-right scan: the first cell found is the block's bottom or left cell.
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != id) continue;
                if (count == 0) {
                    b.row = r;
                    b.column = c;
                } else {
                    sameRow = sameRow && r == b.row;
                    sameColumn = sameColumn && c == b.column;
                    // Each further cell must directly follow the last one found. Columns 1, 2 and
                    // 4 of one row fail, because 4 is not 2 + 1.
                    if (r == b.row && c != lastColumn + 1) contiguous = false;
                    if (c == b.column && r != lastRow + 1) contiguous = false;
                }
                lastRow = r;
                lastColumn = c;
                ++count;
            }
        }
        // Ids 1 and 3 without a 2 end here.
        if (count == 0) return reject(levelId, "block ids are not consecutive from 1");
        // A single cell would pass as both same row and same column, which leaves its axis
        // undecided.
        if (count < 2) return reject(levelId, "a block covers a single cell");
        if (!(sameRow || sameColumn) || !contiguous) return reject(levelId, "a block is not a straight run");
        b.length = count;
        b.axis = sameRow ? kAxisLeftRight : kAxisUpDown;
        b.kind = sameRow ? kHorizontal : kVertical;
        if (id == kTargetId) {
            if (!sameRow) return reject(levelId, "the target block is not horizontal");
            b.kind = kTarget;
            // The rightmost column where the target's first cell fits: 4 for two cells on a board
            // of 6. Its row is the goal row, as a horizontal block never changes rows.
            level.goalColumn = n - b.length;
            level.goalRow = b.row;
        }
        level.blocks.push_back(b);
    }
    return level;
}

}  // namespace sliding
