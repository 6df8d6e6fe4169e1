/*
 * Checks how nine table records become a number-grid level and how saved text becomes progress
 * again. The parsing tests build records from the fixture's solved grid, spoil a string or drop a
 * record, and expect the level to be refused. The save tests work on underscore-joined lists, one
 * entry per blank: a save is taken whole or replaced by zeros.
 */
#include "puzzles/grid/sudoku/sudoku_level.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/puzzles/grid/sudoku/sudoku_fixtures.h"

namespace sudoku {
namespace {

using test::levelWithBlanks;
using test::solvedDigit;

// The records of level `id` for the solved grid with blanks at `blanks`.
std::map<int, SudokuRecord> recordsFor(int id, const std::vector<int>& blanks) {
    std::map<int, SudokuRecord> records;
    for (int r = 0; r < 9; ++r) {
        // Rows run against the ids: for level 2, row 0 is record 18 and row 8 is record 10.
        SudokuRecord& rec = records[9 * id - r];
        for (int c = 0; c < 9; ++c) {
            const bool blank = std::find(blanks.begin(), blanks.end(), cellIndex(r, c)) != blanks.end();
            const std::string digit = std::to_string(solvedDigit(r, c));
            // An empty string among the first nine marks a blank, whose digit is then in the
            // string nine places on.
            rec.strings[static_cast<std::size_t>(c)] = blank ? "" : digit;
            rec.strings[static_cast<std::size_t>(c + 9)] = blank ? digit : "9";  // ignored for givens
        }
    }
    return records;
}

// The lookup holds a reference to the map, so the map must outlive it; an absent id gives null.
SudokuRecordLookup lookupIn(const std::map<int, SudokuRecord>& records) {
    return [&records](int id) -> const SudokuRecord* {
        auto it = records.find(id);
        return it == records.end() ? nullptr : &it->second;
    };
}

TEST(SudokuLevel, ReadsGivensAndBlankSolutions) {
    const std::vector<int> blanks = {cellIndex(0, 3), cellIndex(8, 8), cellIndex(3, 3)};
    auto records = recordsFor(1, blanks);
    SudokuLevel level = parseSudokuLevel(1, lookupIn(records));
    EXPECT_EQ(level, levelWithBlanks(blanks));
    // The blanks were passed as 3, 80, 30 and come back in cell order.
    EXPECT_EQ(level.blanks, (std::vector<int>{3, 30, 80}));
    // Record 9 is the bottom row.
    EXPECT_EQ(level.givens[1], solvedDigit(0, 1));
}

TEST(SudokuLevel, BadRecordsGiveAnEmptyLevel) {
    struct Case {
        const char* name;
        int record;
        std::size_t string;
        std::string text;
    };
    // Record 14 is row 4, where string 2 is a given; record 10 is row 8, where string 9 is the
    // solution of the blank at (8, 0).
    for (const Case& c : std::vector<Case>{{"given not a digit", 14, 2, "x"},
                                           {"given out of range", 14, 2, "12"},
                                           {"blank without solution", 10, 9, ""},
                                           {"solution out of range", 10, 9, "0"}}) {
        auto records = recordsFor(2, {cellIndex(8, 0)});
        records[c.record].strings[c.string] = c.text;
        EXPECT_FALSE(parseSudokuLevel(2, lookupIn(records)).valid()) << c.name;
    }
    auto records = recordsFor(2, {});
    records.erase(13);
    EXPECT_FALSE(parseSudokuLevel(2, lookupIn(records)).valid());
    // By the same numbering level 0 would need records 0 down to -8, and the map has none of them.
    EXPECT_FALSE(parseSudokuLevel(0, lookupIn(records)).valid());
}

// The givens with the solution must make a grid that can be won: every row, column and box holds
// 1..9 once. A level that breaks that, or has no blank left to fill, is refused.
TEST(SudokuLevel, GivensThatBreakARowColumnOrBoxAreRefused) {
    struct Case {
        const char* name;
        int row, col;
        bool solution;  // change the blank's solution digit rather than a given
        int digit;
    };
    // Level 2's blank is at (8, 0); record 9 * 2 - r holds row r.
    const Case cases[] = {
        {"a given repeats in its row", 4, 2, false, solvedDigit(4, 3)},
        {"a given repeats in its column", 4, 2, false, solvedDigit(5, 2)},
        {"the blank's solution repeats in its row", 8, 0, true, solvedDigit(8, 1)},
    };
    // Cell (4, 2) holds 7: the first case makes it 8 like its right neighbour, the second 1 like
    // the cell below.
    for (const Case& c : cases) {
        auto records = recordsFor(2, {cellIndex(8, 0)});
        records[18 - c.row].strings[static_cast<std::size_t>(c.col + (c.solution ? 9 : 0))] =
            std::to_string(c.digit);
        EXPECT_FALSE(parseSudokuLevel(2, lookupIn(records)).valid()) << c.name;
    }
    // Two givens of one row swapped: the row is whole, two columns are not.
    auto swapped = recordsFor(2, {cellIndex(8, 0)});
    // The 6 and 7 trade places inside one box, so the box stays whole too and only the columns
    // give a reason to refuse.
    std::swap(swapped[14].strings[1], swapped[14].strings[2]);
    EXPECT_FALSE(parseSudokuLevel(2, lookupIn(swapped)).valid());
    auto full = recordsFor(2, {});
    EXPECT_FALSE(parseSudokuLevel(2, lookupIn(full)).valid()) << "no blank";
    // Unaltered records parse, so the refusals of the altered ones come from the changes made to
    // them.
    auto fine = recordsFor(2, {cellIndex(8, 0)});
    EXPECT_TRUE(parseSudokuLevel(2, lookupIn(fine)).valid());
}

TEST(SudokuLevel, ListsRoundTrip) {
    EXPECT_EQ(formatList({}), "");
    EXPECT_EQ(formatList({3, 0, 7}), "3_0_7");
    EXPECT_EQ(parseList("3_0_7"), (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(parseList(""), std::vector<int>{});
    EXPECT_EQ(parseList("null"), std::vector<int>{});
    // Reading a part stops at its first non-digit, and a part without a leading digit becomes -1,
    // which is out of range for digits and flags.
    EXPECT_EQ(parseList("4x_a"), (std::vector<int>{4, -1}));
}

TEST(SudokuLevel, RestoreChecksTheSave) {
    const SudokuLevel level = levelWithBlanks({0, 1, 2});
    const int s0 = level.solution[0];
    struct Case {
        const char* name;
        int levelId;
        SavedProgress saved;
        bool restored;
    };
    // With the solution 1, 2, 3 this is 1_0_4; the wrong 4 is accepted because only a hinted blank
    // must hold its right digit.
    const std::string good = std::to_string(s0) + "_0_4";
    std::vector<Case> cases = {
        {"same level", 5, {5, good, "1_0_0"}, true},
        {"other level", 6, {5, good, "1_0_0"}, false},
        {"level 1 never restores", 1, {1, good, "0_0_0"}, false},
        {"level 2 never restores", 2, {2, good, "0_0_0"}, false},
        {"defaults", 5, {5, "0", "0"}, false},
        {"short hint list", 5, {5, good, "1_0"}, false},
        {"long list", 5, {5, good + "_1", "0_0_0_0"}, false},
        {"digit out of range", 5, {5, "10_0_0", "0_0_0"}, false},
        {"flag out of range", 5, {5, good, "2_0_0"}, false},
        {"not a number", 5, {5, "a_0_0", "0_0_0"}, false},
        {"hinted blank with a wrong digit", 5, {5, std::to_string(s0 % 9 + 1) + "_0_0", "1_0_0"}, false},
        {"empty lists", 5, {5, "", ""}, false},
    };
    const Progress zeros{{0, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        const Progress p = restoreProgress(c.levelId, level, c.saved);
        if (c.restored) {
            EXPECT_EQ(p, (Progress{{s0, 0, 4}, {1, 0, 0}})) << c.name;
        } else {
            EXPECT_EQ(p, zeros) << c.name;
        }
    }
}

}  // namespace
}  // namespace sudoku
