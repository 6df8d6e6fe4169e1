// The sample levels of assets/tables/LOCALSTC_ModeBox.json: every level of game 500 (difficulties
// 0 and 1, five levels each, ids 1-10, and the ten daily challenges, ids 10001-10010) parses, starts at rest
// with no run to clear, and its stored solution wins in exactly its move limit, played freely and as the hint
// walk-through.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "build_config.h"
#include "puzzles/slide/boxdrop/box_board.h"

namespace boxdrop {
namespace {

std::map<int, std::string> readModeBoxTable() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_ModeBox.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, std::string> out;
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (const auto& rec : doc.GetArray()) {
        if (!rec.IsArray() || rec.Size() != 2 || !rec[0].IsInt() || !rec[1].IsString()) return {};
        out[rec[0].GetInt()] = rec[1].GetString();
    }
    return out;
}

// Each box stands on the floor or on another box, and no line of three of a group is waiting.
bool atRestWithoutRuns(const Level& level) {
    auto v = [&](int c, int r) { return level.values[static_cast<std::size_t>(cellIndex({c, r}))]; };
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (v(c, r) == 0) continue;
            if (r > 0 && v(c, r - 1) == 0) return false;
            if (r + 2 < kRows && v(c, r + 1) == v(c, r) && v(c, r + 2) == v(c, r)) return false;
            if (c + 2 < kColumns && v(c + 1, r) == v(c, r) && v(c + 2, r) == v(c, r)) return false;
        }
    }
    return true;
}

class BoxShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(BoxShippedLevelTest, StoredSolutionWinsInItsMoveLimit) {
    const int id = GetParam();
    const auto table = readModeBoxTable();
    ASSERT_TRUE(table.count(id)) << id;
    const Level level = parseLevel(table.at(id), id);
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(atRestWithoutRuns(level));
    ASSERT_FALSE(level.steps.empty());

    for (const bool hinted : {false, true}) {
        Board board(level);
        if (hinted) {
            ASSERT_TRUE(board.startHint());
        }
        for (std::size_t i = 0; i < level.steps.size(); ++i) {
            const Step& step = level.steps[i];
            if (hinted) {
                ASSERT_TRUE(board.hintStep());
                EXPECT_EQ(*board.hintStep(), step);
            }
            const bool fromA = board.value(step.a) != 0;
            ASSERT_TRUE(board.touchBegan(fromA ? step.a : step.b)) << "step " << i;
            ASSERT_EQ(board.swipe(fromA ? step.b : step.a).kind, SwipeKind::Swapped) << "step " << i;
            const Evaluation e = board.settle();
            const bool last = i + 1 == level.steps.size();
            ASSERT_EQ(e, last ? Evaluation::Won : Evaluation::PlayOn) << "step " << i;
        }
        EXPECT_EQ(board.movesUsed(), board.moveLimit());
        EXPECT_TRUE(board.won());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoxShippedLevelTest, ::testing::Range(1, 11));
INSTANTIATE_TEST_SUITE_P(Challenges, BoxShippedLevelTest, ::testing::Range(10001, 10011));

TEST(BoxShippedLevelsTest, TutorialLevelsTakeOneMoveAndTheSetUsesEveryGroupCount) {
    const auto table = readModeBoxTable();
    ASSERT_EQ(table.size(), 20u);
    std::map<int, int> byGroups;
    for (const auto& [id, text] : table) {
        if (id > 10000) continue;
        const Level level = parseLevel(text, id);
        if (id <= 3) {
            EXPECT_EQ(level.steps.size(), 1u) << id;
        }
        ++byGroups[level.groups];
    }
    for (int n = kMinGroups; n <= kMaxGroups; ++n) EXPECT_GT(byGroups[n], 0) << n;
}

}  // namespace
}  // namespace boxdrop
