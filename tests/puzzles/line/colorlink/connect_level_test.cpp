/*
 * Checks the level parser with its two string helpers, the colour tables, and the mapping from
 * touch points to board cells. A level string is split at '|' into fields, and its paths field at
 * '+', ',' and '_' into paths, points and coordinates; a path's position in that field becomes its
 * colour index. Malformed text gives an empty result instead of a partly filled level. The tests
 * share no state, so they can run in any order.
 */
#include "puzzles/line/colorlink/connect_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/connect_colours.h"

namespace colorlink {
namespace {

// Apart from "" and "null", n separators give n + 1 pieces: "a||b" has two and gives three, the
// middle one empty. So "|" gives two empty pieces while "" gives none.
TEST(SplitPieces, KeepsEmptyPiecesAndTheLastOne) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", {}},          {"null", {}},    {"a", {"a"}}, {"a|b", {"a", "b"}}, {"a||b", {"a", "", "b"}},
        {"a|", {"a", ""}}, {"|", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitPieces(c.text, '|'), c.pieces) << c.text;
}

// Reading stops at the first character after the digits, so "4abc" is 4. Text without a leading
// number, or a number too large for a 32-bit int, gives nullopt, which callers can tell apart from
// a real 0.
TEST(ReadLeadingInt, ReadsSignAndDigitsOnly) {
    EXPECT_EQ(readLeadingInt("4abc"), 4);
    EXPECT_EQ(readLeadingInt("-3"), -3);
    EXPECT_EQ(readLeadingInt("+7"), 7);
    EXPECT_EQ(readLeadingInt("abc"), std::nullopt);
    EXPECT_EQ(readLeadingInt(""), std::nullopt);
    EXPECT_EQ(readLeadingInt("99999999999"), std::nullopt);
}

// A point is column_row, so the second path runs along row 1 to column 2 and then drops to row 0.
// The "null" in the cells field stands for no bridges and is not an error.
TEST(ParseConnectLevel, ReadsTheThreeByThreeExample) {
    auto level = parseConnectLevel("3|0|null|0_0,1_0+0_1,1_1,2_1,2_0+0_2,1_2,2_2", LevelForm::WithCells);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->size, 3);
    EXPECT_TRUE(level->bridgeCells.empty());
    // The count is asserted, not just expected, because at() throws when a colour is missing.
    ASSERT_EQ(level->solutionPaths.size(), 3u);
    EXPECT_EQ(level->solutionPaths.at(1), (std::vector<CellPos>{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_EQ(level->solutionPaths.at(2).back(), (CellPos{2, 2}));
}

// This form has three fields where the other has four. The second field may be non-numeric, and a
// "null" paths field still gives a level, with no paths in it.
TEST(ParseConnectLevel, ClassicFormHasNoCellField) {
    auto level = parseConnectLevel("2|x|0_0,1_0+0_1,1_1", LevelForm::Classic);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->solutionPaths.size(), 2u);
    auto empty = parseConnectLevel("4|x|null", LevelForm::Classic);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->solutionPaths.empty());
}

// "1_3abc" reads as {1, 3} because a coordinate takes leading digits and leaves the rest. The
// cells keep their order in the text.
TEST(ParseConnectLevel, ReadsBridgeCellsAndIgnoresTextAfterDigits) {
    auto level = parseConnectLevel("5|0|2_2+1_3abc|0_0,1_0", LevelForm::WithCells);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->bridgeCells, (std::vector<CellPos>{{2, 2}, {1, 3}}));
}

TEST(ParseConnectLevel, RejectsMalformedStrings) {
    struct Case {
        const char* text;
        LevelForm form;
        const char* why;
    };
    // Coordinates run from 0 to size - 1, so 3_0 is off a board of 3. A bridge must also lie
    // inside the outer ring, which rules out 0_2 on a board of 5. In "0|0|null" the size is what
    // fails, since "4|x|null" parses. In the shared dot case, 1_0 ends one path and starts the
    // next.
    const Case cases[] = {
        {"", LevelForm::Classic, "empty"},
        {"null", LevelForm::Classic, "null"},
        {"3|0", LevelForm::Classic, "short"},
        {"3|0|null|0_0,1_0", LevelForm::Classic, "long"},
        {"3|0|0_0,1_0", LevelForm::WithCells, "short for the cell form"},
        {"0|0|null", LevelForm::Classic, "size 0"},
        {"-2|0|0_0,1_0", LevelForm::Classic, "negative size"},
        {"15|0|0_0,1_0", LevelForm::Classic, "size above 14"},
        {"x|0|0_0,1_0", LevelForm::Classic, "size not a number"},
        {"3|0|0_0,3_0", LevelForm::Classic, "point off the board"},
        {"3|0|0_0,1_-1", LevelForm::Classic, "negative point"},
        {"3|0|0_0,1", LevelForm::Classic, "point with one number"},
        {"3|0|0_0,1_0_2", LevelForm::Classic, "point with three numbers"},
        {"3|0|0_0,a_0", LevelForm::Classic, "point not a number"},
        {"3|0|0_0", LevelForm::Classic, "path of one point"},
        {"3|0|0_0,1_0+1_0,2_0", LevelForm::Classic, "shared dot"},
        {"5|0|0_2|0_0,1_0", LevelForm::WithCells, "bridge on the edge"},
        {"5|0|5_2|0_0,1_0", LevelForm::WithCells, "bridge off the board"},
        {"5|0|2_2+2_2|0_0,1_0", LevelForm::WithCells, "bridge twice"},
        {"5|0|2_2|2_2,2_3", LevelForm::WithCells, "bridge on a dot"},
    };
    for (const Case& c : cases) EXPECT_FALSE(parseConnectLevel(c.text, c.form)) << c.why;
}

TEST(ParseConnectLevel, RejectsMoreColoursThanTheNoneIndexAllows) {
    // Colour 15 is "none": a level may hold colours 0..14 only.
    auto pathsOf = [](int count) {
        // Colour k gets the two ends of row k, so this pattern has room for 14 colours: a
        // fifteenth would need row 14, which is off the board.
        std::string text = "14|0|";
        for (int k = 0; k < count; ++k) {
            if (k > 0) text += "+";
            text += "0_" + std::to_string(k) + ",13_" + std::to_string(k);
        }
        return text;
    };
    EXPECT_TRUE(parseConnectLevel(pathsOf(14), LevelForm::Classic));
    // The fifteenth path uses free cells 1_0 and 2_0 instead of a new row. They lie between the
    // dots of colour 0 but are not listed in its path, so they do not count as shared.
    auto fifteen = parseConnectLevel("14|0|" + std::string("0_0,13_0+0_1,13_1+0_2,13_2+0_3,13_3+0_4,13_4+"
                                                           "0_5,13_5+0_6,13_6+0_7,13_7+0_8,13_8+0_9,13_9+"
                                                           "0_10,13_10+0_11,13_11+0_12,13_12+0_13,13_13+"
                                                           "1_0,2_0"),
                                     LevelForm::Classic);
    EXPECT_TRUE(fifteen);
    // The sixteenth path, 1_1 to 2_1, is on the board and shares no dot, which leaves its colour
    // index of 15 as the reason for rejection.
    auto sixteen = parseConnectLevel(
        "14|0|0_0,13_0+0_1,13_1+0_2,13_2+0_3,13_3+0_4,13_4+0_5,13_5+0_6,13_6+0_7,13_7+0_8,13_8+0_9,13_9+0_10,"
        "13_10+0_11,13_11+0_12,13_12+0_13,13_13+1_0,2_0+1_1,2_1",
        LevelForm::Classic);
    EXPECT_FALSE(sixteen);
}

// Index 13 and the indices beyond it give the same pair of colours, as does -1, so no index tried
// here fails. Colours 13 and 14 of one level would therefore look alike.
TEST(ConnectColours, IndicesOutsideTheTableGiveTheLastColour) {
    EXPECT_EQ(getColorByType(0), (Rgb{0xFF, 0x44, 0x94}));
    EXPECT_EQ(getShadowColorByType(5), (Rgb{0x3A, 0x7D, 0xCA}));
    for (int index : {13, 14, 15, -1, 1000}) {
        EXPECT_EQ(getColorByType(index), (Rgb{0xFD, 0x2E, 0x52})) << index;
        EXPECT_EQ(getShadowColorByType(index), (Rgb{0xC9, 0x3E, 0x52})) << index;
    }
}

TEST(BoardGeometry, MapsTouchesNearAndOnTheBoard) {
    const BoardGeometry g = BoardGeometry::square(1080, 50, 569, 6);
    // The width is (1080 - 2 * 50) / 6 = 163.33: the margin comes off both sides before the split
    // into six columns.
    ASSERT_NEAR(g.cellWidth, 163.333f, 0.01f);
    const float midY = g.bottom + g.cellHeight / 2;
    struct Case {
        Point at;
        CellPos cell;
        const char* what;
    };
    // Rows count upwards from the bottom. A touch 99 units outside is pulled to the nearest cell
    // and one 101 units outside is dropped. At the exact far corner the offset divided by the cell
    // size is 6, one past the last index, so it has to be clamped to 5.
    const Case cases[] = {
        {{g.left - 99, midY}, {0, 0}, "99 left clamps to column 0"},
        {{g.left - 101, midY}, kNoCell, "101 left is outside"},
        {{g.right() - 1, midY}, {5, 0}, "last units before the right edge"},
        {{g.right(), g.top()}, {5, 5}, "the far corner itself"},
        {{g.right() + 99, g.top() + 99}, {5, 5}, "beyond the corner within reach"},
        {{g.left + 2 * g.cellWidth + 1, g.bottom + 3 * g.cellHeight + 1}, {2, 3}, "inside"},
        {{g.left + 10, g.bottom - 101}, kNoCell, "far below"},
    };
    for (const Case& c : cases) EXPECT_EQ(g.cellAt(c.at), c.cell) << c.what;
    const Point centre = g.centre(CellPos{0, 0});
    EXPECT_NEAR(centre.x, g.left + g.cellWidth / 2, 0.01f);
    EXPECT_NEAR(centre.y, 569 + g.cellHeight / 2, 0.01f);
}

// With size 0 there is no index to clamp to, so even a point well within the board's span must
// give kNoCell.
TEST(BoardGeometry, BoardWithoutCellsMapsNothing) {
    const BoardGeometry g = BoardGeometry::square(1080, 50, 569, 0);
    EXPECT_EQ(g.cellAt(Point{540, 600}), kNoCell);
    EXPECT_EQ(g.cellAt(Point{0, 0}), kNoCell);
}

}  // namespace
}  // namespace colorlink
