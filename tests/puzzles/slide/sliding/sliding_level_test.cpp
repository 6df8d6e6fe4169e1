/*
 * Checks how level records become a board. A level owns eight records, whose ids come from its
 * number, and `parseLevel` works out the board size from the rows that are filled, turns them into
 * a grid with the bottom row first, and gathers equal numbers into blocks. Data that breaks a rule
 * gives an empty level, never a partly built one, and the reject cases also expect one log line
 * naming the level.
 */
#include "puzzles/slide/sliding/sliding_level.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "puzzles/common/model_log.h"
#include "tests/puzzles/slide/sliding/fixtures.h"

namespace sliding {
namespace {

using test::rowsFromPicture;

// Level L owns ids 8L down to 8L - 7. Zero and negative levels own none, and neither does a level
// whose product would not fit an int: INT_MAX / 8 + 1 is 268435456, and eight times that is one
// more than INT_MAX.
TEST(HRLevelTest, RecordIdsRunDownFromEightTimesTheLevel) {
    EXPECT_EQ(levelRecordIds(1), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(levelRecordIds(10001).front(), 80008);
    EXPECT_EQ(levelRecordIds(10001).back(), 80001);
    EXPECT_TRUE(levelRecordIds(0).empty());
    EXPECT_TRUE(levelRecordIds(-3).empty());
    EXPECT_TRUE(levelRecordIds(INT_MAX / 8 + 1).empty());
}

// Pictures are written from the top, but `grid[0]` is the bottom row, so the line with the three
// 3s comes first. Block 2 is in the two upper lines and is placed by its lower cell, row 2. Kind
// and axis follow from the direction in which the cells run.
TEST(HRLevelTest, FourRowsAndFourEmptyRecordsGiveAFourByFourBoard) {
    const Level level = parseLevel(rowsFromPicture({
                                       "0 0 2 0",
                                       "1 1 2 0",
                                       "0 0 0 0",
                                       "3 3 3 0",
                                   }),
                                   1);
    ASSERT_EQ(level.n, 4);
    EXPECT_EQ(level.grid[0], (std::vector<int>{3, 3, 3, 0}));
    EXPECT_EQ(level.grid[2], (std::vector<int>{1, 1, 2, 0}));
    ASSERT_EQ(level.blocks.size(), 3u);
    const Block& v = level.blocks[1];
    EXPECT_EQ(v.id, 2);
    EXPECT_EQ(v.row, 2);
    EXPECT_EQ(v.column, 2);
    EXPECT_EQ(v.kind, kVertical);
    EXPECT_EQ(v.axis, kAxisUpDown);
    EXPECT_EQ(v.length, 2);
    EXPECT_EQ(level.blocks[2].kind, kHorizontal);
    EXPECT_EQ(level.blocks[2].axis, kAxisLeftRight);
    EXPECT_EQ(level.blocks[2].length, 3);
}

// Read from the bottom, the data meets block 3 first, yet position k holds id k + 1. Other code
// can then rely on the target being first. The goal column is 4, the board size of 6 less the
// target's length of 2, and the goal row is the target's own.
TEST(HRLevelTest, BlocksComeInIdOrderWhateverTheDataOrder) {
    const Level level = parseLevel(rowsFromPicture({
                                       "0 0 0 0 0 0",
                                       "0 0 0 0 0 0",
                                       "0 4 0 0 0 0",
                                       "0 4 2 1 1 0",
                                       "0 4 2 0 0 0",
                                       "3 3 0 0 0 0",
                                   }),
                                   7);
    ASSERT_EQ(level.n, 6);
    ASSERT_EQ(level.blocks.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(level.blocks[static_cast<std::size_t>(k)].id, k + 1);
    const Block& v = level.blocks[3];
    EXPECT_EQ(v.row, 1);
    EXPECT_EQ(v.column, 1);
    EXPECT_EQ(v.length, 3);
    EXPECT_EQ(level.blocks[0].kind, kTarget);
    EXPECT_EQ(level.goalColumn, 4);
    EXPECT_EQ(level.goalRow, 2);
}

// Unreadable text is not a reason to reject a level. The `x` in the top left corner is cell (3, 0)
// of the grid, and it simply reads as 0.
TEST(HRLevelTest, TextThatIsNotANumberReadsAsAFreeCell) {
    const Level level = parseLevel(rowsFromPicture({
                                       "x 0 0 0",
                                       "1 1 0 0",
                                       "0 0 0 0",
                                       "0 0 0 0",
                                   }),
                                   1);
    ASSERT_EQ(level.n, 4);
    EXPECT_EQ(level.grid[3][0], 0);
}

// `name` also becomes the last part of the test's name, so it has to be unique and made of letters
// and digits.
struct RejectCase {
    const char* name;
    std::vector<std::string> picture;
};

class HRLevelRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(HRLevelRejectTest, BadDataGivesAnEmptyBoardAndALogLine) {
    std::vector<std::string> lines;
    // The hook writes into the local `lines`, so the old one goes back right after the parse.
    // Restoring it after the assertions would be too late: a failed ASSERT returns early and would
    // leave a hook that refers to a dead vector.
    puzzles::LogHook old =
        puzzles::setLogHook([&](puzzles::LogLevel, std::string_view l) { lines.emplace_back(l); });
    const Level level = parseLevel(rowsFromPicture(GetParam().picture), 5);
    puzzles::setLogHook(old);
    EXPECT_TRUE(level.empty());
    EXPECT_TRUE(level.blocks.empty());
    EXPECT_TRUE(level.grid.empty());
    // Exactly one line: parsing stops at the first problem instead of listing several for the same
    // level.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("level 5"), std::string::npos);
}

// The cases cover the shape of the rows, the board size, the run of ids and the shape of blocks.
// IdsWithAGap has 1 and 3 but no 2; BentBlock gives block 2 three cells round a corner; BrokenRun
// leaves a free cell between its two halves. ThreeByThree is complete and square but too small.
INSTANTIATE_TEST_SUITE_P(
    Cases, HRLevelRejectTest,
    ::testing::Values(RejectCase{"ShortRow", {"0 0 0 0", "1 1 0", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"LongRow", {"0 0 0 0", "1 1 0 0 0", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"GapInRow", {"0 0 0 0", "1 1 . 0", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"TooFewRows", {"1 1 0 0", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"ExtraRow", {"0 0 0 0", "0 0 0 0", "1 1 0 0", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"ThreeByThree", {"0 0 0", "1 1 0", "0 0 0"}},
                      RejectCase{"IdsWithAGap", {"0 0 0 0", "1 1 0 3", "0 0 0 3", "0 0 0 0"}},
                      RejectCase{"SingleCellBlock", {"0 0 0 0", "1 1 0 2", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"BentBlock", {"0 0 2 0", "1 1 2 2", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"BrokenRun", {"0 0 0 0", "1 1 0 0", "2 0 2 0", "0 0 0 0"}},
                      RejectCase{"VerticalTarget", {"0 0 0 0", "0 1 0 0", "0 1 0 0", "0 0 0 0"}},
                      RejectCase{"NoTarget", {"0 0 0 0", "0 0 0 0", "2 2 0 0", "0 0 0 0"}},
                      RejectCase{"NegativeCell", {"0 0 0 0", "1 1 0 -2", "0 0 0 0", "0 0 0 0"}},
                      RejectCase{"HugeCell", {"0 0 0 0", "1 1 0 99", "0 0 0 99", "0 0 0 0"}},
                      RejectCase{"EmptyRecords", {}}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

// A level number with no data at all takes the same way out as bad data, so a caller needs only
// the `empty` test.
TEST(HRLevelTest, AbsentRecordsGiveAnEmptyBoard) {
    RecordRows none;
    EXPECT_TRUE(parseLevel(none, 10007).empty());
}

// The picture is valid on its own, so the removed record is the sole cause. A hole among the
// board's rows must not be read as the end of a smaller board.
TEST(HRLevelTest, AMissingRecordInsideTheBoardIsRejected) {
    RecordRows rows = rowsFromPicture({"0 0 0 0", "1 1 0 0", "0 0 0 0", "0 0 0 0"});
    rows[1].reset();
    EXPECT_TRUE(parseLevel(rows, 2).empty());
}

}  // namespace
}  // namespace sliding
