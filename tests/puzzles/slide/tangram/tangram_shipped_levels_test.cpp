// The sample tangram files under assets/Game_Tangram and the size table: every entry parses, and
// every piece dropped on its anchor fits and the board ends solved, in tray order and by hints.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

#include <random>
#include "build_config.h"
#include "puzzles/slide/tangram/tangram_board.h"

namespace tangram {
namespace {

// A file that cannot be opened gives an empty string. entries() then meets a parse error and
// returns 0, so a missing file shows up as a count, not as a crash.
std::string readSource(const std::string& path) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int entries(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    // The order matters: rapidjson asserts when HasMember is called on a value that is not an
    // object, or operator[] on a missing member.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("qz_level") || !doc["qz_level"].IsArray())
        return 0;
    return static_cast<int>(doc["qz_level"].Size());
}

// Looks for the row [id, board text, tray text] of a level. An id without such a row gets the
// defaults of Sizes.
Sizes sizesOf(int id) {
    rapidjson::Document doc;
    const std::string text = readSource("tables/LOCALSTC_qiqiaosize.json");
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsArray()) return {};
    for (const auto& r : doc.GetArray()) {
        if (r.IsArray() && r.Size() == 3 && r[0].IsInt() && r[0].GetInt() == id && r[1].IsString() &&
            r[2].IsString()) {
            return readSizes(r[1].GetString(), r[2].GetString());
        }
    }
    return {};
}

class TangramShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(TangramShippedLevelTest, EveryPieceOnItsAnchorSolves) {
    const int id = GetParam();
    const auto file = levelFile(id);
    ASSERT_TRUE(file);
    const Level level = parseLevel(readSource(file->path), file->entry, id);
    ASSERT_FALSE(level.empty()) << id;
    const Sizes sizes = sizesOf(id);

    std::mt19937 rng(static_cast<unsigned>(id));
    // Seeding with the id gives a level the same tray order on each run. The generator yields
    // 32-bit values, and the shift brings them down to at most 2^31 - 1, so the int is not
    // negative.
    const auto draw = [&rng] { return static_cast<int>(rng() >> 1); };
    Board board(level, trayOrder(level.pieces(), id == 1, draw), sizes.boardScale, {540, 1200});
    if (id == 1) board.startTutorial();
    for (std::size_t i = 0; i < board.pieces().size(); ++i) {
        ASSERT_FALSE(board.solved());
        ASSERT_TRUE(board.pickUp(static_cast<int>(i)));
        ASSERT_TRUE(board.drop(board.anchorPosition(board.pieces()[i].tag)).fits)
            << "piece " << board.pieces()[i].tag;
    }
    EXPECT_TRUE(board.solved());

    // A fresh board is needed because a solved one gives no hint. Each hint has to place a piece,
    // so as many hints as pieces must finish the level.
    Board hinted(level, trayOrder(level.pieces(), false, draw), sizes.boardScale, {540, 1200});
    for (int k = 0; k < level.pieces(); ++k) ASSERT_TRUE(hinted.hint());
    EXPECT_TRUE(hinted.solved());
}

std::vector<int> shippedIds() {
    std::vector<int> ids;
    // The reverse of levelFile: entry 0 of the first file is id 1, and entry 0 of the challenge
    // file is id 10001.
    for (int k = 0; k < entries(readSource("Game_Tangram/qqbqz_Level_1.txt")); ++k) ids.push_back(1 + k);
    for (int k = 0; k < entries(readSource("Game_Tangram/qqbqz_Level_Challenge.txt")); ++k)
        ids.push_back(10001 + k);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Levels, TangramShippedLevelTest, ::testing::ValuesIn(shippedIds()));

TEST(TangramShippedLevelsTest, TheGameHasItsTenLevelsAndSizes) {
    // Without this count an unreadable file would merely leave the parameterised suite with no ids
    // to run, and nothing would fail.
    EXPECT_GE(entries(readSource("Game_Tangram/qqbqz_Level_1.txt")), 10);
    EXPECT_DOUBLE_EQ(sizesOf(4).boardScale, 0.9);
    EXPECT_DOUBLE_EQ(sizesOf(1).boardScale, 0.85);
}

}  // namespace
}  // namespace tangram
