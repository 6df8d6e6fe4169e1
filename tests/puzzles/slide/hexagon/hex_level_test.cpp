/*
 * Checks the two steps from a level id to a usable level. First levelFile turns the id into a file
 * path and a zero-based entry, then parseLevel reads that entry of the JSON text into cells and
 * anchors. Any defect that matters must give an empty level rather than a partial one, so most
 * cases here damage one detail of a small valid level and expect it to be refused.
 */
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
    // Ordinary files hold 100 levels and are named after their last id: 250 is in the 300 file at
    // entry 249 - 200 = 49, while 100 is still the last entry of the first file. Challenge ids
    // start at 10001 with entry 0.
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
    // The ids just outside both ranges, 0, 401 and 10000, give no file.
    for (int id : {0, -5, 401, 450, 10000}) EXPECT_FALSE(levelFile(id)) << id;
}

TEST(HexLevelTest, ReadsCellsAndAnchorsInTagOrderAtTwiceTheFileCoordinates) {
    const std::string json = R"({"qz_level": [{}, {
        "qz_blockArray": [{"qz_tag": 100, "qz_x": 0, "qz_y": 0}, {"qz_tag": 200, "qz_x": 75, "qz_y": 0.5},
                          {"qz_tag": 20000, "qz_x": 150}, 7, {"qz_tag": 101, "qz_x": 37.5, "qz_y": 65}],
        "qz_nodeArray": [{"qz_tag": 2, "qz_x": 75, "qz_y": 0}, "x", {"qz_tag": 1, "qz_x": 10, "qz_y": 20}]}]})";
    // Entry 1 is read, so the empty object at entry 0 does no harm. The stray 7 and "x" are
    // skipped, which leaves four cells in file order.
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
    // Anchors are sorted by tag although the file lists tag 2 first: anchor 0 is tag 1 with x 10
    // doubled to 20, and anchor 1 is tag 2 with x 75 doubled to 150.
    EXPECT_DOUBLE_EQ(level.anchors[0].x, 20);
    EXPECT_DOUBLE_EQ(level.anchors[1].x, 150);
}

TEST(HexLevelTest, RejectsBrokenFiles) {
    // Wraps cell and node lists in an otherwise valid level with one entry, so that a case differs
    // from a good file only in the text it passes.
    auto wrap = [](const std::string& cells, const std::string& nodes) {
        return R"({"qz_level": [{"qz_blockArray": [)" + cells + R"(], "qz_nodeArray": [)" + nodes + "]}]}";
    };
    const std::string cell1 = R"({"qz_tag": 100, "qz_x": 0, "qz_y": 0})";
    const std::string node1 = R"({"qz_tag": 1, "qz_x": 0, "qz_y": 0})";
    std::string eleven;
    std::string elevenCells;
    // Each of the eleven pieces gets both an anchor and a cell, tagged 100 to 1100. Coordinates
    // may be left out because they read as 0, so the number of pieces is the only reason for
    // refusal.
    for (int k = 1; k <= 11; ++k) {
        eleven += (k > 1 ? "," : "") + std::string(R"({"qz_tag": )") + std::to_string(k) + "}";
        elevenCells += (k > 1 ? "," : "") + std::string(R"({"qz_tag": )") + std::to_string(100 * k) + "}";
    }
    // One piece cell and pre-filled cells up to one more than the cap.
    std::string tooMany = cell1;
    // With the piece cell already in the text, kMaxCells more make kMaxCells + 1.
    for (int k = 0; k < kMaxCells; ++k) tooMany += R"(, {"qz_tag": 20000, "qz_x": 1})";
    struct Case {
        const char* why;
        std::string json;
        int entry;
    };
    // Where a case needs extra parts to stay valid otherwise, it has them: the gap case adds a
    // cell tagged 300 so that anchor 3 isn't refused for lacking cells. Coordinates are in file
    // units, where 541 is just too far. Doubling 1e308 overflows a double to infinity, while 1e300
    // stays finite, so both kinds of huge value are covered.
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
        {"cell at 1e308", wrap(R"({"qz_tag": 100, "qz_x": 1e308, "qz_y": 0})", node1), 0},
        {"cell at -1e308", wrap(R"({"qz_tag": 100, "qz_x": 0, "qz_y": -1e308})", node1), 0},
        {"cell beyond the board", wrap(R"({"qz_tag": 100, "qz_x": 541})", node1), 0},
        {"anchor beyond the board", wrap(cell1, R"({"qz_tag": 1, "qz_y": -600})"), 0},
        {"a fixed cell beyond the board", wrap(cell1 + R"(, {"qz_tag": 20000, "qz_x": 1e300})", node1), 0},
        {"more cells than the cap", wrap(tooMany, node1), 0},
    };
    for (const Case& c : cases) EXPECT_TRUE(parseLevel(c.json, c.entry, 1).empty()) << c.why;
    // The undamaged pair is accepted, which shows that the refusals above come from the changes
    // and not from the wrapper.
    EXPECT_FALSE(parseLevel(wrap(cell1, node1), 0, 1).empty());
    // At the cap and at the board's edge the level is read.
    std::string atCap = cell1;
    // The loop starts at 1 because the piece cell is the first of the kMaxCells cells. The corner
    // at -540, 540 tests both signs of the limit.
    for (int k = 1; k < kMaxCells; ++k) atCap += R"(, {"qz_tag": 20000, "qz_x": -540, "qz_y": 540})";
    EXPECT_EQ(parseLevel(wrap(atCap, node1), 0, 1).cells.size(), static_cast<std::size_t>(kMaxCells));
}

// A cell of no piece would have to be covered, but every piece covers its own cells only: such a
// level could never be won, so it is refused.
TEST(HexLevelTest, ACellTaggedBelow100BelongsToNoPieceAndTheLevelIsRefused) {
    // 99 is the nearest tag below piece 1's first tag, 100. The valid cell tagged 100 stays in the
    // level so that piece 1 isn't refused for having no cells.
    for (const char* tag : {"42", "0", "99"}) {
        const std::string json = std::string(R"({"qz_level": [{"qz_blockArray": [{"qz_tag": 100, "qz_x": 0},
        {"qz_tag": )") + tag + R"(, "qz_x": 75}], "qz_nodeArray": [{"qz_tag": 1}]}]})";
        EXPECT_TRUE(parseLevel(json, 0, 1).empty()) << tag;
    }
}

}  // namespace
}  // namespace hexagon
