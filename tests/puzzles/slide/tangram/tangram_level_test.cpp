/*
 * Checks how a level id becomes a file and an entry, how the size texts are read, and how the JSON
 * of one entry becomes a Level. The parser derives a triangle's piece from its colour and an
 * anchor's piece from its tag, then refuses the whole level if the two do not match up. A refused
 * level comes back empty, so the tests of bad input look at empty() and expect no other error
 * signal.
 */
#include "puzzles/slide/tangram/tangram_level.h"

#include "puzzles/slide/tangram/tangram_board.h"

#include <gtest/gtest.h>

namespace tangram {
namespace {

TEST(TangramLevelTest, FileAndEntryOfALevelId) {
    struct Case {
        int id;
        const char* file;
        int entry;
    };
    // Ordinary levels lie 30 to a file: id 31 gives (31 - 1) / 30 + 1 = file 2 and (31 - 1) % 30 =
    // entry 0. Challenge ids count from 10001, so 10002 is entry 1 of their one file.
    const Case cases[] = {{1, "Game_Tangram/qqbqz_Level_1.txt", 0},
                          {30, "Game_Tangram/qqbqz_Level_1.txt", 29},
                          {31, "Game_Tangram/qqbqz_Level_2.txt", 0},
                          {61, "Game_Tangram/qqbqz_Level_3.txt", 0},
                          {10002, "Game_Tangram/qqbqz_Level_Challenge.txt", 1}};
    for (const Case& c : cases) {
        const auto f = levelFile(c.id);
        ASSERT_TRUE(f) << c.id;
        EXPECT_EQ(f->path, c.file);
        EXPECT_EQ(f->entry, c.entry);
    }
    EXPECT_FALSE(levelFile(0));
}

TEST(TangramLevelTest, Sizes) {
    struct Case {
        const char* board;
        const char* tray;
        double boardScale, traySize;
    };
    // The texts are percentages and only the leading number counts, so "75%" reads as 0.75 and
    // "3x" as 0.03. A board size that is empty, 0 or as large as 500 falls back to 0.85; an empty
    // tray size becomes 0.
    const Case cases[] = {{"", "", 0.85, 0},         {"90", "", 0.9, 0}, {"90", "50", 0.9, 0.5},
                          {"75%", "3x", 0.75, 0.03}, {"0", "", 0.85, 0}, {"500", "", 0.85, 0}};
    for (const Case& c : cases) {
        const Sizes s = readSizes(c.board, c.tray);
        EXPECT_DOUBLE_EQ(s.boardScale, c.boardScale) << c.board;
        EXPECT_DOUBLE_EQ(s.traySize, c.traySize) << c.tray;
    }
}

TEST(TangramLevelTest, ClassesGiveTagsInFileOrderAndAnchorsTheirPieceNumber) {
    const std::string json = R"({"qz_level": [{
        "qz_blockArray": [{"qz_x": 0, "qz_y": 0, "qz_rotation": 90, "qz_r": 255, "qz_g": 0, "qz_b": 0},
                          {"qz_x": 10, "qz_r": 127, "qz_g": 127, "qz_b": 127}, 3,
                          {"qz_x": 20, "qz_rotation": 270, "qz_r": 255, "qz_g": 0, "qz_b": 0},
                          {"qz_x": 30, "qz_rotation": 180, "qz_r": 255, "qz_g": 0, "qz_b": 0}],
        "qz_nodeArray": [{"qz_tag": 212345, "qz_x": 5}, {"qz_tag": 100000, "qz_x": 1, "qz_y": 2}]}]})";
    // The bare 3 in the array is skipped. Colour (127, 127, 127) is class 1 and (255, 0, 0) class
    // 2; a tag is class * 100 plus a running number within the class, hence 200, 100, 201, 202.
    // Coordinates are doubled: qz_x 20 becomes 40. An anchor's piece is its tag / 100000, so
    // 212345 belongs to piece 2 and lands in anchors[1] although it comes first in the file.
    const Level level = parseLevel(json, 0, 1);
    ASSERT_FALSE(level.empty());
    ASSERT_EQ(level.cells.size(), 4u);
    EXPECT_EQ(level.cells[0].tag, 200);
    EXPECT_EQ(level.cells[1].tag, 100);
    EXPECT_EQ(level.cells[2].tag, 201);
    EXPECT_EQ(level.cells[3].tag, 202);
    EXPECT_EQ(level.cells[2].rotation, 270);
    EXPECT_DOUBLE_EQ(level.cells[2].pos.x, 40);
    ASSERT_EQ(level.pieces(), 2);
    EXPECT_DOUBLE_EQ(level.anchors[0].y, 4);
    EXPECT_DOUBLE_EQ(level.anchors[1].x, 10);
    EXPECT_EQ(solutionClass(139, 105, 20), 9);
    EXPECT_EQ(solutionClass(1, 2, 3), -1);
}

TEST(TangramLevelTest, RejectsBrokenFiles) {
    auto wrap = [](const std::string& cells, const std::string& nodes) {
        return R"({"qz_level": [{"qz_blockArray": [)" + cells + R"(], "qz_nodeArray": [)" + nodes + "]}]}";
    };
    const std::string red = R"({"qz_r": 127, "qz_g": 127, "qz_b": 127})";
    const std::string node = R"({"qz_tag": 100000})";
    std::string eleven = node, tooMany = red;
    // The tags run from 100000 to 1100000 without a gap, so the list has eleven consecutive
    // anchors. The other loop adds kMaxCells cells to the one already there, which is one more
    // than the cap.
    for (int k = 2; k <= 11; ++k) eleven += R"(, {"qz_tag": )" + std::to_string(100000 * k) + "}";
    for (int k = 0; k < kMaxCells; ++k) tooMany += ", " + red;
    struct Case {
        const char* why;
        std::string json;
        int entry;
    };
    const Case cases[] = {
        {"not JSON", "{", 0},
        {"no qz_level", "{}", 0},
        {"entry beyond", wrap(red, node), 1},
        {"no anchors", wrap(red, ""), 0},
        {"anchor 0", wrap(red, R"({"qz_tag": 5})"), 0},
        {"anchor gap", wrap(red, node + R"(, {"qz_tag": 300000})"), 0},
        {"class beyond the pieces", wrap(red + R"(, {"qz_r": 255, "qz_g": 0, "qz_b": 0})", node), 0},
        {"rotation 45", wrap(R"({"qz_r": 127, "qz_g": 127, "qz_b": 127, "qz_rotation": 45})", node), 0},
        {"piece without cells", wrap(red, node + R"(, {"qz_tag": 200000})"), 0},
        {"cell at 1e308", wrap(R"({"qz_r": 127, "qz_g": 127, "qz_b": 127, "qz_x": 1e308})", node), 0},
        {"cell at -1e308", wrap(R"({"qz_r": 127, "qz_g": 127, "qz_b": 127, "qz_y": -1e308})", node), 0},
        {"cell beyond the board", wrap(R"({"qz_r": 127, "qz_g": 127, "qz_b": 127, "qz_x": 541})", node), 0},
        {"anchor at 1e308", wrap(red, R"({"qz_tag": 100000, "qz_y": 1e308})"), 0},
        {"eleven anchors", wrap(red, eleven), 0},
        {"more cells than the cap", wrap(tooMany, node), 0},
    };
    for (const Case& c : cases) EXPECT_TRUE(parseLevel(c.json, c.entry, 1).empty()) << c.why;
    // The unchanged cell and anchor must parse; otherwise the cases above could be refused for a
    // mistake in the wrapper rather than for the one thing each of them breaks.
    EXPECT_FALSE(parseLevel(wrap(red, node), 0, 1).empty());
}

// A triangle of no class would have to be covered, but every piece covers its own triangles only:
// such a level could never be won, so it is refused.
TEST(TangramLevelTest, ATriangleOfNoClassBelongsToNoPieceAndTheLevelIsRefused) {
    for (const char* cell : {R"({"qz_x": 100})", R"({"qz_x": 200, "qz_r": 1, "qz_g": 1, "qz_b": 1})"}) {
        const std::string json = std::string(R"({"qz_level": [{"qz_blockArray": [
        {"qz_r": 127, "qz_g": 127, "qz_b": 127}, )") +
                                 cell + R"(], "qz_nodeArray": [{"qz_tag": 100000}]}]})";
        EXPECT_TRUE(parseLevel(json, 0, 1).empty()) << cell;
    }
}

}  // namespace
}  // namespace tangram
