// The sample levels: every one parses, is solved by the hint search exactly as the reference search
// solves it, and the hint played through the model with drags wins.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzles/slide/sliding/sliding_board.h"
#include "puzzles/slide/sliding/sliding_solver.h"
#include "tests/puzzles/slide/sliding/escape_table.h"
#include "tests/puzzles/slide/sliding/fixtures.h"
#include "tests/puzzles/slide/sliding/oracle.h"

namespace sliding {
namespace {

using test::levelRows;
using test::readEscapeTable;
using test::shippedLevelIds;

// The window size is fixed, so every board in these tests gets its geometry from its size alone.
Board buildBoard(const std::map<int, std::vector<std::string>>& table, int levelId) {
    const Level level = parseLevel(levelRows(table, levelId), levelId);
    return Board(level, Geometry::forBoard(level.n, 720, 1280));
}

// The table is read once before the first level's case and freed after the last. All cases share
// it through the static pointer and only read it.
class HRShippedLevelTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { table_ = new std::map<int, std::vector<std::string>>(readEscapeTable()); }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    static std::map<int, std::vector<std::string>>* table_;
};
std::map<int, std::vector<std::string>>* HRShippedLevelTest::table_ = nullptr;

TEST_P(HRShippedLevelTest, SolvesAndTheHintPlaysThroughToTheWin) {
    const int id = GetParam();
    // EXPECT rather than ASSERT, so every absent record of the level is named before parsing is
    // tried.
    for (int recordId : levelRecordIds(id)) EXPECT_TRUE(table_->count(recordId)) << recordId;
    Board board = buildBoard(*table_, id);
    ASSERT_FALSE(board.empty());
    ASSERT_TRUE(board.canHint());
    Solver solver(board.solverStart());
    ASSERT_EQ(solver.run(), SolveStatus::Found);
    // If the reference search finds nothing, value_or supplies an empty list, so the comparison
    // fails instead of reading an empty optional.
    EXPECT_EQ(solver.moves(), test::oracleSolve(board.solverStart()).value_or(std::vector<Move>{}));
    const std::vector<HintStep> steps = mergeMoves(solver.moves());
    board.showHint(steps);
    // Merging turns single-cell moves into one step per drag, and the board keeps one ghost for
    // each step.
    ASSERT_EQ(board.ghosts().size(), steps.size());
    EXPECT_TRUE(test::replaySteps(board, steps));
    EXPECT_TRUE(board.leaving());
    EXPECT_FALSE(board.hintShowing());
}

INSTANTIATE_TEST_SUITE_P(Levels, HRShippedLevelTest, ::testing::ValuesIn(shippedLevelIds()));

TEST(HRShippedLevelsTest, TheSetHoldsAFortyMoveLevelAndASixBySixFiftyMoveLevel) {
    const auto table = readEscapeTable();
    std::size_t longest = 0;
    bool fifty = false;
    for (int id : shippedLevelIds()) {
        const Board board = buildBoard(table, id);
        Solver solver(board.solverStart());
        // An unsolved level is passed over here because the parameterised test above already fails
        // for it. Lengths count single-cell moves, not merged steps: a block dragged down two
        // cells adds 2.
        if (solver.run() != SolveStatus::Found) continue;
        longest = std::max(longest, solver.moves().size());
        fifty = fifty || (board.size() == 6 && solver.moves().size() == 50);
    }
    EXPECT_GE(longest, 40u);
    EXPECT_TRUE(fifty);
}

TEST(HRShippedLevelsTest, LevelOneTeachesTheVerticalBlockThenTheTarget) {
    const auto table = readEscapeTable();
    Board board = buildBoard(table, 1);
    ASSERT_EQ(board.size(), 4);
    int vertical = 0;
    for (const Block& b : board.blocks()) vertical += b.kind == kVertical ? 1 : 0;
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(board.goalRow(), 2);

    Solver solver(board.solverStart());
    ASSERT_EQ(solver.run(), SolveStatus::Found);
    const std::vector<HintStep> steps = mergeMoves(solver.moves());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].direction, kDown);
    EXPECT_EQ(steps[0].count, 2);
    EXPECT_EQ(steps[1].id, kTargetId);

    board.setTeaching(true);
    ASSERT_TRUE(board.teaching());
    // The finger blocks are indices into blocks(), not ids, hence the lookup before the press
    // below.
    const std::vector<int> finger = board.tutorialFingerBlocks();
    ASSERT_EQ(finger.size(), 1u);
    test::Finger f{board};
    // The lesson refuses the target until the vertical block has been put where it wants it.
    EXPECT_FALSE(f.down(kTargetId));
    ASSERT_TRUE(f.down(board.blocks()[static_cast<std::size_t>(finger[0])].id));
    // Eight moves of 50 add up to 400 units down, and only the release reports that the lesson
    // advanced.
    for (int k = 0; k < 8; ++k) f.move(0, -50);
    EXPECT_TRUE(f.up().tutorialAdvanced);
    ASSERT_TRUE(f.down(kTargetId));
    // With the row clear, 30 units to the right are enough to send the target out. finishWin then
    // completes the win.
    EXPECT_EQ(f.move(30, 0), MoveResult::TargetLeaves);
    EXPECT_TRUE(board.finishWin());
}

}  // namespace
}  // namespace sliding
