// The sample level files under assets/Game_Hexagon: every entry parses, and placing each piece on its
// anchor (the stored solution) fits and solves the board, in tray order and through hints alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include <random>
#include "build_config.h"
#include "puzzles/slide/hexagon/hex_board.h"

namespace hexagon {
namespace {

// A file that can't be opened gives an empty string, which then fails to parse as JSON, so callers
// need no separate check for it.
std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the levels in a file, or returns 0 if it has no level array. The order of the checks
// matters: rapidjson asserts when a member is looked up on a value that isn't an object, or when a
// missing member is read.
int entries(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("qz_level") || !doc["qz_level"].IsArray())
        return 0;
    return static_cast<int>(doc["qz_level"].Size());
}

// The parameter is a level id, not an index into a file.
class HexShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(HexShippedLevelTest, EveryPieceOnItsAnchorSolves) {
    const int id = GetParam();
    const auto file = levelFile(id);
    ASSERT_TRUE(file);
    const std::string json = readAsset(file->path);
    const Level level = parseLevel(json, file->entry, id);
    ASSERT_FALSE(level.empty()) << id;

    // Seeding with the id gives each level its own tray order and repeats it on every run.
    std::mt19937 rng(static_cast<unsigned>(id));
    const auto draw = [&rng] { return static_cast<int>(rng() >> 1); };
    // Level 1 is played as the tutorial, which takes pieces in tray order and only on their own
    // cells, so its tray is asked for in tag order.
    Board board(level, trayOrder(level.pieces(), id == 1, draw));
    if (id == 1) board.startTutorial();
    for (std::size_t i = 0; i < board.pieces().size(); ++i) {
        EXPECT_FALSE(board.solved());
        // The tray may be shuffled, so the anchor is found by tag: the piece with tag 3 belongs on
        // anchors[2], wherever it lies in the tray.
        const Point anchor = level.anchors[static_cast<std::size_t>(board.pieces()[i].tag - 1)];
        ASSERT_TRUE(board.pickUp(static_cast<int>(i))) << i;
        const DropResult r = board.drop(anchor);
        ASSERT_TRUE(r.fits) << "piece " << board.pieces()[i].tag;
        EXPECT_NEAR(r.origin.x, anchor.x, 1e-9);
        EXPECT_NEAR(r.origin.y, anchor.y, 1e-9);
    }
    EXPECT_TRUE(board.solved());

    // A second, untouched board in another tray order must be solved with exactly one hint for
    // each piece.
    Board hinted(level, trayOrder(level.pieces(), false, draw));
    for (int k = 0; k < level.pieces(); ++k) ASSERT_TRUE(hinted.hint());
    EXPECT_TRUE(hinted.solved());
}

std::vector<int> shippedIds() {
    std::vector<int> ids;
    const std::pair<int, const char*> files[] = {
        {1, "100"}, {101, "200"}, {201, "300"}, {301, "400"}, {10001, "Challenge"}};
    // An id is the file's first id plus the entry, the reverse of levelFile: 201 + 49 gives 250. A
    // missing file adds no ids.
    for (const auto& [first, name] : files) {
        const int n = entries(readAsset(std::string("Game_Hexagon/qz_hexagon_Level_") + name + ".txt"));
        for (int k = 0; k < n; ++k) ids.push_back(first + k);
    }
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Levels, HexShippedLevelTest, ::testing::ValuesIn(shippedIds()));

// Without this check a missing first file would go unnoticed, since it would only mean fewer
// parameterised tests.
TEST(HexShippedLevelsTest, TheGameHasItsTenLevels) {
    EXPECT_GE(entries(readAsset("Game_Hexagon/qz_hexagon_Level_100.txt")), 10);
}

}  // namespace
}  // namespace hexagon
