#include "puzzles/slide/hexagon/hex_level.h"

#include "puzzles/slide/hexagon/hex_board.h"

#include <gtest/gtest.h>

namespace hexagon {
namespace {

TEST(HexLevelTest, FileAndEntryOfALevelId) {
    struct Case {
        int id;
        const char* file;
        int entry;
    };
    const Case cases[] = {{1, "Game_Hexagon/qz_hexagon_Level_100.txt", 0},
                          {100, "Game_Hexagon/qz_hexagon_Level_100.txt", 99},
                          {101, "Game_Hexagon/qz_hexagon_Level_200.txt", 0},
                          {250, "Game_Hexagon/qz_hexagon_Level_300.txt", 49},
                          {400, "Game_Hexagon/qz_hexagon_Level_400.txt", 99},
                          {10001, "Game_Hexagon/qz_hexagon_Level_Challenge.txt", 0},
                          {10003, "Game_Hexagon/qz_hexagon_Level_Challenge.txt", 2}};
    for (const Case& c : cases) {
        const auto f = levelFile(c.id);
        ASSERT_TRUE(f) << c.id;
        EXPECT_EQ(f->path, c.file);
        EXPECT_EQ(f->entry, c.entry);
    }
    for (int id : {0, -5, 401, 450, 10000}) EXPECT_FALSE(levelFile(id)) << id;
}

TEST(HexLevelTest, ReadsCellsAndAnchorsInTagOrderAtTwiceTheFileCoordinates) {
    const std::string json = R"({"qz_level": [{}, {
        "qz_blockArray": [{"qz_tag": 100, "qz_x": 0, "qz_y": 0}, {"qz_tag": 200, "qz_x": 75, "qz_y": 0.5},
                          {"qz_tag": 20000, "qz_x": 150}, 7, {"qz_tag": 101, "qz_x": 37.5, "qz_y": 65}],
        "qz_nodeArray": [{"qz_tag": 2, "qz_x": 75, "qz_y": 0}, "x", {"qz_tag": 1, "qz_x": 10, "qz_y": 20}]}]})";
    const Level level = parseLevel(json, 1, 2);
    ASSERT_FALSE(level.empty());
    ASSERT_EQ(level.cells.size(), 4u);
    EXPECT_EQ(level.cells[1].tag, 200);
    EXPECT_DOUBLE_EQ(level.cells[1].pos.x, 150);
    EXPECT_DOUBLE_EQ(level.cells[1].pos.y, 1);
    EXPECT_TRUE(level.cells[2].fixed());
    EXPECT_DOUBLE_EQ(level.cells[2].pos.y, 0);  // missing key reads as 0
    EXPECT_EQ(level.cells[3].piece(), 1);
    ASSERT_EQ(level.pieces(), 2);
    EXPECT_DOUBLE_EQ(level.anchors[0].x, 20);
    EXPECT_DOUBLE_EQ(level.anchors[1].x, 150);
}

TEST(HexLevelTest, RejectsBrokenFiles) {
    auto wrap = [](const std::string& cells, const std::string& nodes) {
        return R"({"qz_level": [{"qz_blockArray": [)" + cells + R"(], "qz_nodeArray": [)" + nodes + "]}]}";
    };
    const std::string cell1 = R"({"qz_tag": 100, "qz_x": 0, "qz_y": 0})";
    const std::string node1 = R"({"qz_tag": 1, "qz_x": 0, "qz_y": 0})";
    std::string eleven;
    std::string elevenCells;
    for (int k = 1; k <= 11; ++k) {
        eleven += (k > 1 ? "," : "") + std::string(R"({"qz_tag": )") + std::to_string(k) + "}";
        elevenCells += (k > 1 ? "," : "") + std::string(R"({"qz_tag": )") + std::to_string(100 * k) + "}";
    }
    struct Case {
        const char* why;
        std::string json;
        int entry;
    };
    const Case cases[] = {
        {"not JSON", "{qz_level", 0},
        {"not an object", "[1, 2]", 0},
        {"no qz_level", R"({"level": []})", 0},
        {"qz_level not an array", R"({"qz_level": 3})", 0},
        {"entry beyond the array", wrap(cell1, node1), 1},
        {"negative entry", wrap(cell1, node1), -1},
        {"entry not an object", R"({"qz_level": [5]})", 0},
        {"no pieces", wrap(cell1, ""), 0},
        {"eleven pieces", wrap(elevenCells, eleven), 0},
        {"anchor tags with a gap", wrap(cell1 + R"(, {"qz_tag": 300})", node1 + R"(, {"qz_tag": 3})"), 0},
        {"anchor tag twice", wrap(cell1, node1 + "," + node1), 0},
        {"negative cell tag", wrap(cell1 + R"(, {"qz_tag": -100})", node1), 0},
        {"cell of a piece with no anchor", wrap(cell1 + R"(, {"qz_tag": 200})", node1), 0},
        {"piece without cells", wrap(cell1, node1 + R"(, {"qz_tag": 2})"), 0},
    };
    for (const Case& c : cases) EXPECT_TRUE(parseLevel(c.json, c.entry, 1).empty()) << c.why;
    EXPECT_FALSE(parseLevel(wrap(cell1, node1), 0, 1).empty());
}

TEST(HexLevelTest, ACellTaggedBelow100BelongsToNoPieceAndMustStillBeCovered) {
    const std::string json = R"({"qz_level": [{"qz_blockArray": [{"qz_tag": 100, "qz_x": 0},
        {"qz_tag": 42, "qz_x": 75}, {"qz_tag": 0, "qz_x": 150}],
        "qz_nodeArray": [{"qz_tag": 1}]}]})";
    const Level level = parseLevel(json, 0, 1);
    ASSERT_EQ(level.cells.size(), 3u);
    EXPECT_EQ(level.cells[1].piece(), 0);
    EXPECT_EQ(level.cells[2].piece(), 0);
    EXPECT_FALSE(level.cells[1].fixed());

    // The one piece covers its own cell; the two cells of no piece keep the board unsolved, and a
    // hint has nothing left to place.
    Board board(level, {1});
    ASSERT_TRUE(board.pickUp(0));
    ASSERT_TRUE(board.drop({0, 0}).fits);
    EXPECT_FALSE(board.solved());
    EXPECT_FALSE(board.canHint());
    EXPECT_FALSE(board.hint());
}

}  // namespace
}  // namespace hexagon
