/*
 * Checks how a level string becomes a Level and how the box colours are drawn. parseLevel turns
 * the text into a flat array of group numbers, with 0 for an empty cell, and a list of swap steps;
 * a string that breaks a rule yields an empty level instead of a partly filled one. drawColours
 * picks one row from a table for the given number of groups and shuffles it, taking its randomness
 * from the source passed in, so a seed fixes the result.
 */
#include "puzzles/slide/boxdrop/box_level.h"

#include <gtest/gtest.h>

#include "puzzles/common/random_source.h"

#include <algorithm>
#include <set>

namespace boxdrop {
namespace {

int at(const Level& level, int column, int row) {
    return level.values[static_cast<std::size_t>(cellIndex({column, row}))];
}

// The parser numbers groups from 1 in the order of their fields. It does not ask for a board at
// rest: group 2 starts at (4,1) with nothing below it.
TEST(BoxLevelTest, ReadsGroupsCellsAndSteps) {
    const Level level = parseLevel("2|0_0,1_0,2_0|4_1,4_2,4_3|2.0+3.0_4.1+4.0", 7);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.groups, 2);
    EXPECT_EQ(at(level, 0, 0), 1);
    EXPECT_EQ(at(level, 2, 0), 1);
    EXPECT_EQ(at(level, 4, 3), 2);
    EXPECT_EQ(at(level, 3, 0), 0);
    EXPECT_EQ(std::count(level.values.begin(), level.values.end(), 0), kCells - 6);
    ASSERT_EQ(level.steps.size(), 2u);
    EXPECT_EQ(level.steps[0], (Step{{2, 0}, {3, 0}}));
    EXPECT_EQ(level.steps[1], (Step{{4, 1}, {4, 0}}));
}

// The fields still count as groups 2 and 3, so the group count stays 3 although just group 1 has
// boxes, and the field after them is read as the steps.
TEST(BoxLevelTest, EmptyAndNullFieldsListNothing) {
    const Level level = parseLevel("3|0_0,1_0,2_0|null||2.0+3.0", 1);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.groups, 3);
    EXPECT_EQ(std::count(level.values.begin(), level.values.end(), 1), 3);
    EXPECT_EQ(std::count(level.values.begin(), level.values.end(), 0), kCells - 3);
    EXPECT_EQ(level.steps.size(), 1u);
}

// x_0 becomes (0,0) and 1_y becomes (1,0). Bad digits alone do not reject a level; the resulting
// cells must still be on the board and not taken twice.
TEST(BoxLevelTest, TextThatIsNotANumberReadsAsZero) {
    const Level level = parseLevel("2|x_0,1_y,2_0|4_4,4_5,4_6|2.0+3.0", 1);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(at(level, 0, 0), 1);
    EXPECT_EQ(at(level, 1, 0), 1);
}

TEST(BoxLevelTest, RejectsBrokenStrings) {
    const char* cases[] = {
        "",                            // no group count
        "1|0_0|",                      // one group
        "6|0_0|1_0|2_0|3_0|4_0|5_0|",  // six groups
        "2|0_0,1_0|",                  // a field short
        "2|0_0|1_0|2_0|",              // a field too many
        "2|7_0|1_0|",                  // column off the board
        "2|0_9|1_0|",                  // row off the board
        "2|0_-1|1_0|",                 // negative row
        "2|0_0_1|1_0|",                // three numbers in a cell
        "2|0_0|0_0|",                  // one cell in two groups
        "2|0_0|1_0|0.0+2.0",           // a step that is not a neighbour swap
        "2|0_0|1_0|0.0+0.0",           // a step onto itself
        "2|0_0|1_0|0.0",               // a step of one cell
        "2|0_0|1_0|0.0+1.0+2.0",       // a step of three cells
        "2|0_0|1_0|6.0+7.0",           // a step off the board
        "2|||0.0+1.0",                 // no box: nothing to clear
    };
    // A level that is empty as a whole is the one sign of failure, so callers have to test empty()
    // before using it.
    for (const char* text : cases) EXPECT_TRUE(parseLevel(text, 3).empty()) << text;
}

// Membership in the table is checked for each draw, so when the number of different sets seen
// equals the number of rows, each row has come up. Order is compared within the single row {1, 3,
// 6}, because two different rows would differ without any shuffle.
TEST(BoxLevelTest, ColoursAreOneShuffledRowOfTheTable) {
    const std::vector<std::set<int>> rowsOfThree = {{1, 4, 5}, {1, 5, 7}, {4, 5, 8}, {1, 3, 6}, {2, 4, 5}};
    std::set<std::set<int>> seen;
    std::set<std::vector<int>> orders;
    // The seeds are fixed, so the outcome is the same on each run; 200 draws over five rows give
    // each row ample chance to appear.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        puzzles::SeededRandom rng(seed);
        const std::vector<int> list = drawColours(3, rng);
        ASSERT_EQ(list.size(), 3u);
        const std::set<int> asSet(list.begin(), list.end());
        EXPECT_NE(std::find(rowsOfThree.begin(), rowsOfThree.end(), asSet), rowsOfThree.end());
        seen.insert(asSet);
        if (asSet == std::set<int>{1, 3, 6}) orders.insert(list);
    }
    EXPECT_EQ(seen.size(), rowsOfThree.size());
    EXPECT_GT(orders.size(), 1u);
}

TEST(BoxLevelTest, ColourListSizesAndTheUnsupportedCount) {
    for (int n = 2; n <= 5; ++n) {
        puzzles::SeededRandom rng(11);
        const std::vector<int> list = drawColours(n, rng);
        EXPECT_EQ(static_cast<int>(list.size()), n);
        for (int image : list) {
            EXPECT_GE(image, 1);
            EXPECT_LE(image, 8);
        }
    }
    puzzles::SeededRandom unused;
    // A group count with no table rows gets the plain list 1 to 10 in order, not an empty list.
    EXPECT_EQ(drawColours(7, unused), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(BoxLevelTest, SameSeedsGiveTheSameColours) {
    puzzles::SeededRandom rng(5);
    const std::vector<int> first = drawColours(5, rng);
    // Assigning a new source with the same seed restarts the sequence that the first draw had
    // moved on.
    rng = puzzles::SeededRandom(5);
    EXPECT_EQ(drawColours(5, rng), first);
}

}  // namespace
}  // namespace boxdrop
