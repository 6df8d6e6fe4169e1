// The sample levels of assets/tables/LOCALSTC_Ball.json: every level of game 300 (difficulties 0
// and 1, five levels each, ids 1-10, and the ten daily challenges, ids 10001-10010) parses, is not connected
// at the start, and a breadth-first search over tile moves connects it in exactly its par, with the stored
// answer among the boards that do.
#include <gtest/gtest.h>

#include "puzzles/slide/rollingball/rolling_board.h"
#include "tests/puzzles/slide/rollingball/fixtures.h"

namespace rolling {
namespace {

class RollingShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(RollingShippedLevelTest, ConnectsInExactlyItsPar) {
    const int id = GetParam();
    const auto table = test::readBallTable();
    for (int recordId : levelRecordIds(id)) EXPECT_TRUE(table.count(recordId)) << recordId;
    const Level level = parseLevel(test::levelRecords(table, id), id);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.size, id % 10000 <= 5 ? 4 : 5);
    ASSERT_GT(level.par, 0);

    const Board board(level);
    const test::Search s = test::shortest(board, level.par);
    ASSERT_EQ(s.depth, level.par);
    EXPECT_TRUE(s.solved.count(level.answer));

    // The answer keeps every start, goal and fixed tile where it stands.
    for (std::size_t i = 0; i < level.board.size(); ++i) {
        if (level.board[i] / 100 != kMovable && level.board[i] != 0) {
            EXPECT_EQ(level.answer[i], level.board[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RollingShippedLevelTest, ::testing::Range(1, 11));
INSTANTIATE_TEST_SUITE_P(Challenges, RollingShippedLevelTest, ::testing::Range(10001, 10011));

}  // namespace
}  // namespace rolling
