/*
 * Checks how the text records of a level become a board. Single cell strings decode to numbers
 * first, then whole record sets go through parseLevel, which gives either a complete level or an
 * empty one. The last test pins down which record ids belong to a level.
 */
#include "puzzles/slide/rollingball/rolling_level.h"

#include <gtest/gtest.h>

#include "tests/puzzles/slide/rollingball/fixtures.h"

namespace rolling {
namespace {

using test::recordsOf;

TEST(RollingLevelTest, CellStrings) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The part before the underscore counts hundreds, so "4_7" gives 4 * 100 + 7 = 407. A part
    // that is no number counts as 0 ("x_2" gives 2) and a third part is ignored. Missing text
    // gives nullopt, which stays distinct from the valid cell 0.
    const Case cases[] = {{"4_7", 407},           {"1_3", 103},   {"0", 0},   {"-1", -1}, {"", std::nullopt},
                          {"null", std::nullopt}, {"1_3_9", 103}, {"x_2", 2}, {"12", 12}};
    for (const Case& c : cases) EXPECT_EQ(parseCell(c.text), c.value) << c.text;
}

TEST(RollingLevelTest, ReadsAFourByFourColumnMajorWithTheParFromTheTopRecord) {
    const Level level = parseLevel(recordsOf({{"1_2", "3_6", "4_6", "2_4"},
                                              {"0", "0", "4_5", "0"},
                                              {"0", "4_7", "0", "0"},
                                              {"0", "0", "0", "4_10"}},
                                             7),
                                   1);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.size, 4);
    EXPECT_EQ(level.par, 7);
    // Stops the test here on a shorter board, since the checks below index up to 15. A cell sits
    // at column * 4 + row: column 1, row 2 is 6.
    ASSERT_EQ(level.board.size(), 16u);
    EXPECT_EQ(level.board[0], 102);   // column 0 row 0
    EXPECT_EQ(level.board[4], 306);   // column 1 row 0
    EXPECT_EQ(level.board[6], 407);   // column 1 row 2
    EXPECT_EQ(level.board[15], 410);  // column 3 row 3
    EXPECT_EQ(level.answer, level.board);
}

TEST(RollingLevelTest, RejectsBrokenBoards) {
    // Valid base with one start (1_2) and one goal (2_4); most cases below break a single rule of
    // it.
    const std::vector<std::vector<std::string>> good = {
        {"1_2", "3_6", "4_6", "2_4"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}};
    // Works on a copy, so changes never add up between cases.
    auto with = [&](int row, int column, const std::string& text) {
        auto rows = good;
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
        return rows;
    };
    struct Case {
        const char* why;
        BallRecords records;
    };
    std::vector<Case> cases = {
        {"short row",
         recordsOf(
             {{"1_2", "3_6", "4_6", "2_4"}, {"0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}})},
        {"not square", recordsOf({{"1_2", "3_6", "4_6", "2_4"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}})},
        {"three wide", recordsOf({{"1_2", "0", "2_4"}, {"0", "0", "0"}, {"0", "0", "0"}})},
        {"empty string inside", recordsOf(with(2, 1, ""))},
        {"null inside", recordsOf(with(2, 1, "null"))},
        {"outside mark inside", recordsOf(with(1, 1, "-1"))},
        {"type 5", recordsOf(with(1, 1, "5_5"))},
        {"kind 11", recordsOf(with(1, 1, "4_11"))},
        {"kind 0", recordsOf(with(1, 1, "4_0"))},
        {"second start", recordsOf(with(1, 1, "1_1"))},
        {"no goal", recordsOf(with(0, 3, "4_5"))},
        {"two-port goal", recordsOf(with(0, 3, "2_6"))},
        {"answer smaller", recordsOf(good, 3, {{"1_2", "3_6", "2_4"}, {"0", "0", "0"}, {"0", "0", "0"}})},
    };
    BallRecords gap = recordsOf(good);
    gap[1].reset();
    cases.push_back({"missing middle record", gap});
    BallRecords noPar = recordsOf(good);
    noPar[7].reset();
    cases.push_back({"missing par record", noPar});
    for (const Case& c : cases) EXPECT_TRUE(parseLevel(c.records, 1).empty()) << c.why;
    // Control: the untouched base parses, so the rejections come from the changes.
    EXPECT_FALSE(parseLevel(recordsOf(good), 1).empty());
}

TEST(RollingLevelTest, RecordIds) {
    // Ids run from highest to lowest, eight to a level.
    EXPECT_EQ(levelRecordIds(1), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(levelRecordIds(0).empty());
    EXPECT_TRUE(levelRecordIds(-3).empty());
}

}  // namespace
}  // namespace rolling
