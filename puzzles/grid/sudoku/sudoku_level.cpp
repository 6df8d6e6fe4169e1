/*
 * Builds a playable level from nine text records and converts saved progress to and from text.
 * Parsing splits the cells into givens and blanks, then accepts the level only if givens and
 * solution together make a complete valid grid; a failure on the way returns an empty level, so
 * callers test valid() instead of handling half a board. Restoring relies on the blanks list of a
 * parsed level, since saved entries are matched to blanks by position.
 */
#include "puzzles/grid/sudoku/sudoku_level.h"
#include "util/text_numbers.h"

#include <algorithm>
#include <climits>

#include "puzzles/common/model_log.h"

namespace sudoku {

namespace {

// The leading decimal number of a string; `ok` is false when it has none.
int leadingInt(std::string_view s, bool& ok) {
    const std::optional<int> v = text_util::leadingInt(s);
    ok = v.has_value();
    return v.value_or(0);
}

bool isDigit(int v) {
    return v >= 1 && v <= 9;
}

}  // namespace

SudokuLevel parseSudokuLevel(int levelId, const SudokuRecordLookup& lookup) {
    SudokuLevel level;
    // The upper bound keeps 9 * levelId within int for the record ids below.
    if (levelId <= 0 || levelId > INT_MAX / 9) {
        puzzles::logWarn("number grid: level id ", levelId, " has no records");
        return {};
    }
    std::vector<int> solutionOf(kCells, 0);
    for (int r = 0; r < kSide; ++r) {
        // Records run backwards while rows count up: level 2 takes row 0 from record 18 and row 8
        // from record 10.
        const SudokuRecord* record = lookup ? lookup(9 * levelId - r) : nullptr;
        if (!record) {
            puzzles::logWarn("number grid level ", levelId, ": record ", 9 * levelId - r,
                             " missing, level left empty");
            return {};
        }
        for (int c = 0; c < kSide; ++c) {
            const std::string& given = record->strings[static_cast<std::size_t>(c)];
            bool ok = true;
            // An empty string marks a blank; its solution digit stands nine strings further on, so
            // column 4 reads string 13.
            if (given.empty()) {
                const int v = leadingInt(record->strings[static_cast<std::size_t>(c + 9)], ok);
                if (!isDigit(v)) {
                    puzzles::logWarn("number grid level ", levelId, ": blank ", r, ",", c,
                                     " has no solution digit");
                    return {};
                }
                solutionOf[static_cast<std::size_t>(cellIndex(r, c))] = v;
            } else {
                const int v = leadingInt(given, ok);
                if (!isDigit(v)) {
                    puzzles::logWarn("number grid level ", levelId, ": given \"", given, "\" at ", r, ",", c,
                                     " is not a digit");
                    return {};
                }
                level.givens[static_cast<std::size_t>(cellIndex(r, c))] = v;
            }
        }
    }
    // Walking the cells upwards keeps blanks ascending, and pushing to both lists together gives a
    // blank and its solution the same index.
    for (int i = 0; i < kCells; ++i) {
        if (level.givens[static_cast<std::size_t>(i)] != 0) continue;
        level.blanks.push_back(i);
        level.solution.push_back(solutionOf[static_cast<std::size_t>(i)]);
    }
    if (level.blanks.empty()) {
        puzzles::logWarn("number grid level ", levelId, ": no blank to fill, level left empty");
        return {};
    }
    // The givens with the solution must fill every row, column and 3 x 3 box with 1..9 once each:
    // givens that break a rule (or a solution that does) leave no grid to be won.
    std::array<int, kCells> grid = level.givens;
    for (std::size_t k = 0; k < level.blanks.size(); ++k)
        grid[static_cast<std::size_t>(level.blanks[k])] = level.solution[k];
    for (int unit = 0; unit < 3 * kSide; ++unit) {
        unsigned seen = 0;
        for (int k = 0; k < kSide; ++k) {
            const int kind = unit / kSide, n = unit % kSide;
            // Kinds 0, 1 and 2 are rows, columns and boxes. Unit 22 is box 4: its sixth cell (k =
            // 5) is row 3 + 1 = 4, column 3 + 2 = 5.
            const int row = kind == 0 ? n : kind == 1 ? k : n / 3 * 3 + k / 3;
            const int col = kind == 0 ? k : kind == 1 ? n : n % 3 * 3 + k % 3;
            seen |= 1u << grid[static_cast<std::size_t>(cellIndex(row, col))];
        }
        // 0x3FE has bits 1 to 9 set. Nine cells can set nine bits only when no digit repeats, so
        // this one test finds both duplicates and gaps.
        if (seen != 0x3FEu) {
            static constexpr const char* kUnits[] = {"row", "column", "box"};
            puzzles::logWarn("number grid level ", levelId, ": ", kUnits[unit / kSide], " ", unit % kSide,
                             " does not hold 1..9 once each, the level cannot be won; level left empty");
            return {};
        }
    }
    return level;
}

std::string formatList(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += '_';
        out += std::to_string(values[i]);
    }
    return out;
}

std::vector<int> parseList(std::string_view text) {
    std::vector<int> out;
    if (text.empty() || text == "null") return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('_', start);
        bool ok = true;
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        const int v = leadingInt(piece, ok);
        // A piece without a number becomes -1 rather than being dropped, so later entries keep
        // their positions and restoreProgress() rejects the list.
        out.push_back(ok ? v : -1);
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

Progress restoreProgress(int levelId, const SudokuLevel& level, const SavedProgress& saved) {
    Progress zeros{std::vector<int>(level.blanks.size(), 0), std::vector<int>(level.blanks.size(), 0)};
    if (saved.levelId != levelId || levelId == 1 || levelId == 2) return zeros;
    Progress p{parseList(saved.fillIn), parseList(saved.hintUse)};
    // Equal sizes are checked first, as the loop indexes both lists and the solution by the same
    // k; it stops at the first bad entry.
    bool ok = p.entered.size() == level.blanks.size() && p.hints.size() == level.blanks.size();
    for (std::size_t k = 0; ok && k < p.entered.size(); ++k) {
        ok = p.entered[k] >= 0 && p.entered[k] <= 9 && (p.hints[k] == 0 || p.hints[k] == 1) &&
             (p.hints[k] == 0 || p.entered[k] == level.solution[k]);
    }
    if (!ok) {
        puzzles::logWarn("number grid level ", levelId,
                         ": saved progress does not fit the level, starting empty");
        return zeros;
    }
    return p;
}

}  // namespace sudoku
