/*
 * Feeds hand-written level records to the parser and checks the cut-out window, the column-major
 * cell order, the solution moves and the log lines. A Table plays the record store and hands the
 * parser a lookup by id, while LogCapture collects what the parser reports. Level L uses records
 * 6L down to 6L - 5, bottom row first, and the last of these, the head record, holds the solution
 * and the size. Unusable input has to give an empty level together with a log line.
 */
#include "puzzles/grid/dashmaze/dash_level.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "puzzles/common/model_log.h"

namespace dashmaze {
namespace {

// Level records keyed by id; strings 1 to 6 are the row, the head record also has string 7 and the
// last string.
struct Table {
    std::map<int, DashRecord> records;

    void row(int id, std::vector<std::string> cells) {
        // Creates the record if it is not there yet, so an id that no test names stays missing for
        // the lookup.
        DashRecord& r = records[id];
        for (std::size_t i = 0; i < cells.size() && i < 6; ++i) r.strings[i] = cells[i];
    }
    void head(int id, std::string solution, std::string size) {
        records[id].strings[6] = std::move(solution);
        records[id].last = std::move(size);
    }
    // The returned function keeps a pointer to this table, so the table must outlive each call to
    // it.
    DashRecordLookup lookup() const {
        return [this](int id) -> const DashRecord* {
            auto it = records.find(id);
            return it == records.end() ? nullptr : &it->second;
        };
    }
};

// Redirects the model log into lines for as long as the object lives. The hook points at this
// object, so the destructor has to restore the old one.
struct LogCapture {
    std::vector<std::string> lines;
    puzzles::LogHook old;
    LogCapture() {
        old = puzzles::setLogHook([this](puzzles::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { puzzles::setLogHook(old); }
};

TEST(DashLevelParse, WindowSizeAndColumnMajorCells) {
    // Level 2: records 12 (bottom) to 7 (top). A 3 x 4 window in the middle of the six rows.
    Table t;
    t.row(12, {"-1", "-1", "-1", "-1", "-1", "-1"});
    t.row(11, {"-1", "1", "0", "0", "11", "-1"});
    t.row(10, {"-1", "0", "12", "0", "0", "-1"});
    t.row(9, {"-1", "0", "0", "21", "0", "-1"});
    t.row(8, {"-1", "-1", "-1", "-1", "-1", "-1"});
    t.row(7, {"-1", "-1", "-1", "-1", "-1", "-1"});
    t.head(7, "d.w.a", "3|4");
    DashLevel level = parseDashLevel(2, t.lookup());
    EXPECT_EQ(level.rows, 3);
    EXPECT_EQ(level.cols, 4);
    // Records 11, 10 and 9 become rows 0, 1 and 2, and the window starts at the second string.
    // Cells go column by column from the bottom: 1 0 0, then 0 12 0, then 0 0 21, then 11 0 0.
    EXPECT_EQ(level.cells, (std::vector<int>{1, 0, 0, 0, 12, 0, 0, 0, 21, 11, 0, 0}));
    EXPECT_EQ(level.solution, (std::vector<int>{kRight, kUp, kLeft}));
}

// The empty string is dropped instead of holding a column, so the 0 behind it lands in column 1.
TEST(DashLevelParse, EmptyStringShiftsLaterValuesLeft) {
    Table t;
    t.row(6, {"11", "", "0"});
    t.head(1, "", "1|2");
    DashLevel level = parseDashLevel(1, t.lookup());
    ASSERT_EQ(level.size(), 2);
    EXPECT_EQ(level.cells, (std::vector<int>{11, 0}));
}

TEST(DashLevelParse, MissingRecordsGiveNoRow) {
    Table t;
    t.row(6, {"1", "0"});
    t.row(4, {"0", "0"});  // record 5 is missing: this row becomes row 1
    t.head(1, "", "2|2");
    DashLevel level = parseDashLevel(1, t.lookup());
    EXPECT_EQ(level.cells, (std::vector<int>{1, 0, 0, 0}));
}

// Pieces are split at the dots, and one that is not exactly a lower-case w, a, s or d is skipped:
// "w.d..x.s" keeps up, right and down, while "W.dd." keeps nothing.
TEST(DashLevelParse, SolutionPieces) {
    struct Case {
        const char* text;
        std::vector<int> moves;
    };
    const std::vector<Case> cases = {
        {"w.d..x.s", {kUp, kRight, kDown}}, {"a", {kLeft}}, {"", {}}, {"null", {}}, {"W.dd.", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDashSolution(c.text), c.moves) << c.text;
    EXPECT_EQ(formatDashSolution({kUp, kRight, kDown, kLeft}), "w.d.s.a");
}

TEST(DashLevelParse, ShortRowsReadAsVoidWithALogLine) {
    Table t;
    t.row(6, {"1", "0", "0"});
    t.row(5, {"0"});
    t.head(1, "", "3|3");  // only two rows were read, the second is short
    LogCapture log;
    DashLevel level = parseDashLevel(1, t.lookup());
    // Column 0 reads 1, 0 and a void for the row that was not read; columns 1 and 2 have a value
    // in the bottom row only. Both gaps together give a single log line.
    EXPECT_EQ(level.cells, (std::vector<int>{1, 0, -1, 0, -1, -1, 0, -1, -1}));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(DashLevelParse, UnusableLevelsAreEmpty) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;  // records 6, 5, ...
        std::string size;
        bool head;
    };
    // The size reads as rows|columns. "1|7" fails because a record holds six cells.
    const std::vector<Case> cases = {
        {"no size", {{"1", "0"}}, "", true},
        {"null size", {{"1", "0"}}, "null", true},
        {"one number", {{"1", "0"}}, "2", true},
        {"zero rows", {{"1", "0"}}, "0|2", true},
        {"too wide", {{"1", "0"}}, "1|7", true},
        {"not numbers", {{"1", "0"}}, "a|b", true},
        {"no value >= 0", {{"-1", "-1"}, {"", "-1"}}, "1|2", true},
        {"no head record", {{"1", "0"}}, "1|2", false},
        {"a code outside the table", {{"1", "0", "7"}}, "1|3", true},
        {"a negative code other than void", {{"1", "-2", "0"}}, "1|3", true},
    };
    for (const Case& c : cases) {
        Table t;
        for (std::size_t i = 0; i < c.rows.size(); ++i) t.row(6 - static_cast<int>(i), c.rows[i]);
        if (c.head) t.head(1, "d", c.size);
        LogCapture log;
        DashLevel level = parseDashLevel(1, t.lookup());
        EXPECT_EQ(level.size(), 0) << c.name;
        // The head record carries the solution "d", which must be dropped along with the cells.
        EXPECT_TRUE(level.solution.empty()) << c.name;
        EXPECT_FALSE(log.lines.empty()) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(parseDashLevel(0, Table{}.lookup()).size(), 0);
    // Six times this level is 6442450944, which does not fit in a 32-bit int.
    EXPECT_EQ(parseDashLevel(1 << 30, Table{}.lookup()).size(), 0);
}

TEST(DashLevelParse, LeadingNumberOfACell) {
    Table t;
    t.row(6, {"12abc", " 41", "x", "0031", "-1"});
    t.row(5, {"0", "0", "0", "0", "0"});
    t.head(1, "", "2|4");
    LogCapture log;
    DashLevel level = parseDashLevel(1, t.lookup());
    // Leading digits count and the rest is ignored: "12abc" gives 12 and "0031" gives 31. "x" has
    // no number and reads as 0, and the fifth column lies outside the 2 x 4 window.
    EXPECT_EQ(level.cells, (std::vector<int>{12, 0, 41, 0, 0, 0, 31, 0}));
    EXPECT_EQ(log.lines.size(), 1u);  // the "x"

    // A number past the int range is clamped, which leaves a code the game does not have.
    Table huge;
    huge.row(6, {"1", "99999999999"});
    huge.head(1, "", "1|2");
    LogCapture hugeLog;
    EXPECT_EQ(parseDashLevel(1, huge.lookup()).size(), 0);
    EXPECT_EQ(hugeLog.lines.size(), 1u);
}

}  // namespace
}  // namespace dashmaze
