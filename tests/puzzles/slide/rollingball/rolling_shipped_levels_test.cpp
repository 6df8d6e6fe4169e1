// The sample levels of assets/tables/LOCALSTC_Ball.json: every level of game 300 (difficulties 0
// and 1, five levels each, ids 1-10) parses, is not connected at the start, and a breadth-first
// search over tile moves connects it in exactly its par, with the stored answer among the boards
// that do.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "puzzles/slide/rollingball/rolling_board.h"
#include "tests/puzzles/slide/rollingball/fixtures.h"

namespace rolling {
namespace {

std::vector<int> gridOf(const Board& board) {
    std::vector<int> grid;
    for (int i = 0; i < board.size() * board.size(); ++i) grid.push_back(board.value(i));
    return grid;
}

struct Search {
    int depth = -1;
    std::set<std::vector<int>> solved;  // connected boards at that depth
};

Search shortest(const Board& start, int maxDepth) {
    Search out;
    std::set<std::vector<int>> seen{gridOf(start)};
    std::vector<Board> frontier{start};
    for (int depth = 1; depth <= maxDepth && out.depth < 0; ++depth) {
        std::vector<Board> next;
        for (const Board& b : frontier) {
            for (const Tile& t : b.tiles()) {
                if (t.type != kMovable) continue;
                for (int d : {kUp, kDown, kLeft, kRight}) {
                    Board c = b;
                    c.select(t.cell);
                    const MoveResult r = c.move(d);
                    if (!r.moved) continue;
                    if (r.connected) {
                        out.depth = depth;
                        out.solved.insert(gridOf(c));
                    } else if (seen.insert(gridOf(c)).second) {
                        next.push_back(c);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return out;
}

class RollingShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(RollingShippedLevelTest, ConnectsInExactlyItsPar) {
    const int id = GetParam();
    const auto table = test::readBallTable();
    for (int recordId : levelRecordIds(id)) EXPECT_TRUE(table.count(recordId)) << recordId;
    const Level level = parseLevel(test::levelRecords(table, id), id);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.size, id <= 5 ? 4 : 5);
    ASSERT_GT(level.par, 0);

    const Board board(level);
    const Search s = shortest(board, level.par);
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

}  // namespace
}  // namespace rolling
