/*
 * Turns a level's six table records into a column-major cell list and a list of solution
 * directions. The records give rows of numbers, and a window of the stated size is cut from them,
 * starting at the first row and the leftmost column that hold a value of at least 0. Data that
 * cannot be used is logged and gives a level without cells.
 */
#include "puzzles/grid/dashmaze/dash_level.h"
#include "util/text_numbers.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "puzzles/common/model_log.h"

namespace dashmaze {

namespace {

// The leading decimal number of a level string, as the table's author tools write it; a string
// without one reads as 0 (and is logged), an out-of-range one is clamped.
int leadingInt(std::string_view s, int levelId) {
    const std::optional<int> v = text_util::leadingInt(s);
    if (!v) puzzles::logWarn("dash maze level ", levelId, ": cell \"", s, "\" is not a number, read as 0");
    return v.value_or(0);
}

// Empty pieces are kept, so "a||b" gives three, and even an empty text gives one; the size reader
// relies on that when it takes the first piece unchecked. The pieces are views into the text,
// which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

// Walls and locks count although they block a ball at first: once broken or opened they are empty
// cells that still need paint.
bool isPaintable(int code) {
    return code == kEmpty || code == kWall || isTurnTile(code) || code == kPortal || code == kKey ||
           code == kLock;
}

std::vector<int> parseDashSolution(std::string_view text) {
    std::vector<int> moves;
    if (text.empty() || text == "null") return moves;
    for (std::string_view piece : split(text, '.')) {
        if (piece == "w")
            moves.push_back(kUp);
        else if (piece == "s")
            moves.push_back(kDown);
        else if (piece == "a")
            moves.push_back(kLeft);
        else if (piece == "d")
            moves.push_back(kRight);
    }
    return moves;
}

std::string formatDashSolution(const std::vector<int>& solution) {
    // Indexed by direction code, so the order must stay up, down, left, right from 1.
    static constexpr std::array<const char*, 5> kLetters = {"", "w", "s", "a", "d"};
    std::string text;
    for (int d : solution) {
        // Skipped before the separator is added, so a code that is no direction leaves no stray
        // dot.
        if (!isDirection(d)) continue;
        if (!text.empty()) text += '.';
        text += kLetters[static_cast<std::size_t>(d)];
    }
    return text;
}

DashLevel parseDashLevel(int levelId, const DashRecordLookup& lookup) {
    DashLevel level;
    // The upper bound keeps 6 * levelId within int.
    if (levelId <= 0 || levelId > INT_MAX / 6) {
        puzzles::logWarn("dash maze: level id ", levelId, " has no records");
        return level;
    }
    const int top = 6 * levelId;
    std::vector<std::vector<int>> rowList;
    // Level 2 reads records 12 down to 7: the highest id comes first and becomes the bottom row.
    for (int id = top; id >= top - 5; --id) {
        const DashRecord* record = lookup ? lookup(id) : nullptr;
        if (!record) continue;
        std::vector<int>& row = rowList.emplace_back();
        for (std::size_t j = 0; j < 6; ++j) {
            if (!record->strings[j].empty()) row.push_back(leadingInt(record->strings[j], levelId));
        }
    }

    // The lowest of the six records also carries the solution and the size.
    const DashRecord* head = lookup ? lookup(top - 5) : nullptr;
    if (!head) {
        puzzles::logWarn("dash maze level ", levelId, ": record ", top - 5, " missing, no size or solution");
        return level;
    }
    level.solution = parseDashSolution(head->strings[6]);

    // Left unset when the size text lacks a part, so "5" without a second number is rejected
    // below.
    std::optional<int> rows;
    std::optional<int> cols;
    if (!head->last.empty() && head->last != "null") {
        std::vector<std::string_view> size = split(head->last, '|');
        rows = leadingInt(size[0], levelId);
        if (size.size() > 1) cols = leadingInt(size[1], levelId);
    }
    if (!rows || !cols || *rows < 1 || *cols < 1 || *rows > kMaxSide || *cols > kMaxSide) {
        puzzles::logWarn("dash maze level ", levelId, ": size \"", head->last, "\" is not R|C within 1..",
                         kMaxSide, ", level left empty");
        // The solution was read before the size was checked, so it is dropped to keep an empty
        // level free of moves.
        level.solution.clear();
        return level;
    }

    std::optional<std::size_t> minRow;
    // Starts at the last of the six columns, so the minimum can only move left.
    std::size_t minCol = 5;
    for (std::size_t r = 0; r < rowList.size(); ++r) {
        for (std::size_t p = 0; p < rowList[r].size(); ++p) {
            // Negative values before a row's first usable one are margin. Rows {-1, -1, 0} and
            // {-1, 0, 0} give a left edge of 1, the smaller of 2 and 1.
            if (rowList[r][p] < 0) continue;
            if (!minRow) minRow = r;
            minCol = std::min(minCol, p);
            break;
        }
    }
    if (!minRow) {
        puzzles::logWarn("dash maze level ", levelId, ": no cell value >= 0, level left empty");
        level.solution.clear();
        return level;
    }

    level.rows = *rows;
    level.cols = *cols;
    level.cells.reserve(static_cast<std::size_t>(level.rows * level.cols));
    bool padded = false;
    // Columns run outermost to match the board's index, column * rows + row: with 3 rows, column
    // 2, row 1 lands at 7.
    for (int c = 0; c < level.cols; ++c) {
        for (int r = 0; r < level.rows; ++r) {
            std::size_t ri = *minRow + static_cast<std::size_t>(r);
            std::size_t ci = minCol + static_cast<std::size_t>(c);
            if (ri < rowList.size() && ci < rowList[ri].size()) {
                level.cells.push_back(rowList[ri][ci]);
            } else {
                level.cells.push_back(kVoid);
                padded = true;
            }
        }
    }
    if (padded) {
        puzzles::logWarn("dash maze level ", levelId, ": the ", level.rows, "x", level.cols,
                         " window reaches past the values read; those cells are void");
    }
    // A code the board has no rule for would block balls and still count as finished: such a level
    // is not played.
    for (int code : level.cells) {
        if (code == kVoid || code == kPainted || code == kObstacle || isPaintable(code)) continue;
        puzzles::logWarn("dash maze level ", levelId, ": cell code ", code,
                         " is not a cell of the game, level left empty");
        return DashLevel{};
    }
    return level;
}

}  // namespace dashmaze
