/*
 * Turns a level's record string into a grid of group ids with its stored solution, and picks the
 * image numbers for the groups. parseLevel cuts the string into fields, fills the grid group by
 * group and then reads the steps; the first broken rule sends it through reject, which logs the
 * reason and returns an empty level. Nothing half read reaches the caller.
 */
#include "puzzles/slide/boxdrop/box_level.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <utility>

#include "puzzles/common/model_log.h"

namespace boxdrop {
namespace {

// Returns at least one part, even for an empty text, so fields[0] can be read without a test.
// Neighbouring separators give an empty part: "a||b" splits into "a", "" and "b".
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// An empty or "null" field lists nothing.
std::vector<std::string> elements(const std::string& field, char sep) {
    if (field.empty() || field == "null") return {};
    return split(field, sep);
}

// The range is tested on the long values, so a huge number is refused before the cast to int could
// alter it.
std::optional<Cell> readCell(const std::string& text, char sep) {
    const std::vector<std::string> parts = split(text, sep);
    if (parts.size() != 2) return std::nullopt;
    const long column = std::strtol(parts[0].c_str(), nullptr, 10);
    const long row = std::strtol(parts[1].c_str(), nullptr, 10);
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return std::nullopt;
    return Cell{static_cast<int>(column), static_cast<int>(row)};
}

Level reject(int levelId, const char* why) {
    puzzles::logWarn("box dropping: level ", levelId, ": ", why, "; the board stays empty");
    return {};
}

}  // namespace

// In "2|0_0,1_0|3_1|1.0+2.0" there are 2 + 2 = 4 fields. Cells (0, 0) and (1, 0), at indexes 0 and
// 9, get group 1, and cell (3, 1), at index 28, gets group 2. The one step swaps (1, 0) with (2,
// 0), so the move limit is 1.
Level parseLevel(const std::string& text, int levelId) {
    const std::vector<std::string> fields = split(text, '|');
    const int n = std::atoi(fields[0].c_str());
    if (n < kMinGroups || n > kMaxGroups) return reject(levelId, "the group count is not 2 to 5");
    if (static_cast<int>(fields.size()) != n + 2) return reject(levelId, "the field count is not N + 2");

    Level level;
    level.groups = n;
    level.values.assign(kCells, 0);
    for (int k = 1; k <= n; ++k) {
        for (const std::string& cellText : elements(fields[static_cast<std::size_t>(k)], ',')) {
            const std::optional<Cell> cell = readCell(cellText, '_');
            if (!cell) return reject(levelId, "a cell is malformed or off the board");
            int& value = level.values[static_cast<std::size_t>(cellIndex(*cell))];
            // A cell listed twice within the same group is refused here as well.
            if (value != 0) return reject(levelId, "a cell belongs to two groups");
            value = k;
        }
    }
    for (const std::string& stepText : elements(fields.back(), '_')) {
        const std::vector<std::string> pair = split(stepText, '+');
        if (pair.size() != 2) return reject(levelId, "a step is not two cells");
        const std::optional<Cell> a = readCell(pair[0], '.');
        const std::optional<Cell> b = readCell(pair[1], '.');
        if (!a || !b) return reject(levelId, "a step cell is malformed or off the board");
        if (!neighbours(*a, *b)) return reject(levelId, "a step swaps cells that are not neighbours");
        level.steps.push_back({*a, *b});
    }
    // Nothing to clear: the board would count as won before a move.
    if (std::count(level.values.begin(), level.values.end(), 0) == kCells)
        return reject(levelId, "the board holds no box");
    return level;
}

// Entry k - 1 of the result belongs to group k. The row is copied before the shuffle, so the
// static table keeps its order for later draws.
std::vector<int> drawColours(int groups, puzzles::RandomSource& random) {
    struct Choices {
        int groups;
        std::vector<std::vector<int>> rows;
    };
    static const std::vector<Choices> kTable = {
        {2, {{4, 2}, {4, 5}, {1, 5}, {6, 8}, {3, 8}, {2, 6}}},
        {3, {{1, 4, 5}, {1, 5, 7}, {4, 5, 8}, {1, 3, 6}, {2, 4, 5}}},
        {4, {{1, 2, 4, 5}, {1, 5, 6, 7}, {3, 4, 5, 8}, {4, 5, 7, 8}}},
        {5, {{1, 3, 4, 5, 7}, {2, 4, 6, 7, 8}, {3, 4, 5, 7, 8}}},
    };
    for (const Choices& choices : kTable) {
        if (choices.groups != groups) continue;
        // d counts the rows from 1, hence the d - 1 below.
        const int d = random.intIn(1, static_cast<int>(choices.rows.size()));
        std::vector<int> list = choices.rows[static_cast<std::size_t>(d - 1)];
        puzzles::shuffleWithCRandom(list, random);
        return list;
    }
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 1);
    return list;
}

}  // namespace boxdrop
