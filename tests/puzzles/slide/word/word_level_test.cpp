/*
 * Checks how raw level records become playable levels and where their answer boxes go. Text
 * splitting comes first, then parseLevel, which turns thirty string slots into letters, bonus
 * words and answers or gives back an empty level when the record can't be won. The last tests give
 * answers and a column string to layoutBoxes and compare scale, spacing and row positions with
 * worked figures.
 */
#include "puzzles/slide/word/word_level.h"

#include <gtest/gtest.h>

namespace word {
namespace {

// Lays out the slots as parseLevel reads them: letters, bonus words joined by bars, then one
// answer per slot. At most 28 answers fit; more would write past the array.
std::array<std::string, 30> record(const std::string& letters, const std::string& bonus,
                                   const std::vector<std::string>& answers) {
    std::array<std::string, 30> s;
    s[0] = letters;
    s[1] = bonus;
    for (std::size_t i = 0; i < answers.size(); ++i) s[2 + i] = answers[i];
    return s;
}

TEST(WordLevelTest, Splits) {
    EXPECT_EQ(splitWords("A|B||C", '|'), (std::vector<std::string>{"A", "B", "", "C"}));
    EXPECT_TRUE(splitWords("", '|').empty());
    // The text "null" counts as no text, not as one word.
    EXPECT_TRUE(splitWords("null", '|').empty());
    // A piece that is no number becomes 0 and keeps its place, while 12abc yields its leading
    // digits.
    EXPECT_EQ(splitInts("3|x|12abc", '|'), (std::vector<int>{3, 0, 12}));
}

TEST(WordLevelTest, ReadsLettersBonusAndAnswersSkippingEmptySlots) {
    auto s = record("TEA", "ETA|AT", {"TEA", "", "EAT"});
    // Slot 20 lies well past the other answers, so reading must go on through gaps instead of
    // stopping at the first empty slot.
    s[20] = "ATE";
    const Level level = parseLevel(s, 3);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.letters, "TEA");
    EXPECT_EQ(level.bonus, (std::vector<std::string>{"ETA", "AT"}));
    EXPECT_EQ(level.answers, (std::vector<std::string>{"TEA", "EAT", "ATE"}));
}

TEST(WordLevelTest, RejectsLevelsNoOneCanFinish) {
    struct Case {
        const char* why;
        std::array<std::string, 30> s;
    };
    const Case cases[] = {
        {"one letter", record("A", "", {"AA"})},
        {"eleven letters", record("ABCDEFGHIJK", "", {"AB"})},
        {"no answer", record("CAT", "ACT", {})},
        {"letter not on the wheel", record("CAT", "", {"COT"})},
        {"letter used twice", record("CAT", "", {"TAT"})},
        {"one-letter answer", record("CAT", "", {"C"})},
        {"an answer listed twice", record("CAT", "", {"CAT", "ACT", "CAT"})},
    };
    for (const Case& c : cases) EXPECT_TRUE(parseLevel(c.s, 1).empty()) << c.why;
    // Letters are matched by count: TATE has two Ts, so TAT works here, though it fails on CAT
    // above.
    EXPECT_TRUE(spellable("TAT", "TATE"));
}

TEST(WordLevelTest, AWordListedAsAnswerAndBonusWordIsOnlyAnAnswer) {
    const Level level = parseLevel(record("HEART", "ART|RATE|HAT", {"HEAT", "RATE"}), 8);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.bonus, (std::vector<std::string>{"ART", "HAT"}));
    EXPECT_EQ(level.answers, (std::vector<std::string>{"HEAT", "RATE"}));
}

TEST(WordLevelTest, OneColumnOfTwoFiveLetterWords) {
    const Layout l = layoutBoxes({"PLANE", "PANEL"}, "2", 20, 10);
    EXPECT_EQ(l.columns, 1);
    EXPECT_DOUBLE_EQ(l.scale, 0.9);
    EXPECT_DOUBLE_EQ(l.gap, 10);
    ASSERT_EQ(l.rows.size(), 2u);
    // x is the centre of the first box. Five boxes of 180 with four gaps of 10 take 940; centred
    // in 1012 that leaves 36 on the left, plus half a box makes 126.
    EXPECT_DOUBLE_EQ(l.rows[0].x, 126);
    EXPECT_DOUBLE_EQ(l.rows[0].y, 492.56);
    // y shrinks from one row to the next.
    EXPECT_DOUBLE_EQ(l.rows[1].y, 235.52);
    EXPECT_EQ(l.rows[1].answer, 2);
}

TEST(WordLevelTest, ColumnCountsFromTheLayoutString) {
    const std::vector<std::string> three = {"CAT", "ACT", "TAC"};
    const Layout a = layoutBoxes(three, "3|0", 20, 10);
    EXPECT_EQ(a.columns, 1);
    EXPECT_EQ(a.rows.size(), 3u);
    const Layout b = layoutBoxes(three, "0|3", 20, 10);
    EXPECT_EQ(b.columns, 1);
    // A column count of zero comes first here, and the three rows after it are not laid out.
    EXPECT_TRUE(b.rows.empty());
    EXPECT_TRUE(layoutBoxes(three, "", 20, 10).rows.empty());
    EXPECT_EQ(layoutBoxes(three, "2", 20, 10).rows.size(), 2u);  // the third answer has no boxes
}

TEST(WordLevelTest, TwoColumnsOfEightRowsUseTheComputedStep) {
    std::vector<std::string> answers;
    for (int i = 0; i < 8; ++i) answers.push_back("ABCDE");
    for (int i = 0; i < 8; ++i) answers.push_back("ABCDEF");
    const Layout l = layoutBoxes(answers, "8|8", 0, 12);
    EXPECT_EQ(l.columns, 2);
    EXPECT_DOUBLE_EQ(l.scale, 0.4);
    // A step of about 87.9 leaves almost 8 between boxes 80 high.
    EXPECT_NEAR(l.rowStep, 87.888889, 1e-5);
    EXPECT_NEAR(l.firstY, 673.111111, 1e-5);
    ASSERT_EQ(l.rows.size(), 16u);
    EXPECT_DOUBLE_EQ(l.rows[0].x, 40);
    // The second column starts past five boxes and six gaps, at 472, and half a box more gives
    // 512. Its six boxes then end exactly at 1012.
    EXPECT_DOUBLE_EQ(l.rows[8].x, 80 * 5 + 12 * 6 + 40);
}

}  // namespace
}  // namespace word
