/*
 * Checks the shared puzzle helpers against worked values: direction reversal, the record ids of a
 * level, random draws and the model log. The shuffle test passes a scripted source through the
 * RandomSource interface, which makes its swaps exact. The log test replaces the hook and clears
 * the once keys, both of which live outside the test, so it puts the old hook back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "puzzles/common/directions.h"
#include "puzzles/common/level_records.h"
#include "puzzles/common/model_log.h"
#include "puzzles/common/random_source.h"

namespace puzzles {
namespace {

TEST(Directions, ReversalSwapsOppositesAndRejectsOtherCodes) {
    struct Case {
        int d, reversed;
    };
    const Case cases[] = {{kUp, kDown}, {kDown, kUp}, {kLeft, kRight}, {kRight, kLeft},
                          {0, 0},       {5, 0},       {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(reverseDirection(c.d), c.reversed) << c.d;
}

TEST(LevelRecords, IdsRunDownFromPerLevelTimesTheLevelAndStopAtTheIntRange) {
    EXPECT_EQ(levelRecordIds(2, 9), (std::vector<int>{18, 17, 16, 15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(levelRecordIds(1, 1), std::vector<int>{1});
    // With a 32-bit int, 6 * (INT_MAX / 6 + 1) is 2147483652, five past INT_MAX, so the list must
    // be empty; one level lower still fits, with 2147483646 as its first id.
    for (int bad : {0, -4, INT_MAX / 6 + 1}) EXPECT_TRUE(levelRecordIds(bad, 6).empty()) << bad;
    EXPECT_TRUE(levelRecordIds(3, 0).empty());
    EXPECT_EQ(levelRecordIds(INT_MAX / 6, 6).front(), INT_MAX / 6 * 6);
}

TEST(RandomSource, SameSeedSameDrawsAndDrawsStayInRange) {
    SeededRandom a(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.intIn(1, 6));
    SeededRandom b(7);
    for (int v : first) {
        EXPECT_EQ(b.intIn(1, 6), v);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    EXPECT_EQ(a.intIn(4, 4), 4);
    EXPECT_EQ(a.intIn(9, 2), 9);  // an empty range gives its low end
}

// A source whose C-library draws are scripted, to show which swaps the shuffle makes.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
    int intIn(int lo, int) override { return lo; }
    // at() throws once the script runs out, so a shuffle that draws too often fails the test.
    int cRandom() override { return draws_.at(next_++); }

  private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

TEST(RandomSource, ShuffleSwapsEachElementWithADrawnEarlierOne) {
    std::vector<int> order{1, 2, 3, 4};
    ScriptedRandom draws({0, 5, 3});  // i=1: 0 % 2 = 0; i=2: 5 % 3 = 2; i=3: 3 % 4 = 3
    shuffleWithCRandom(order, draws);
    // Only i=1 changes the order, swapping positions 1 and 0; the other two draws swap an element
    // with itself.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
    std::vector<int> one{9};
    shuffleWithCRandom(one, draws);  // nothing to draw for a single element
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ModelLog, LinesGoToTheHookAndOnceKeysRepeatOnlyAfterReset) {
    std::vector<std::string> lines;
    LogHook old = setLogHook([&](LogLevel level, std::string_view l) {
        lines.push_back(std::to_string(static_cast<int>(level)) + " " + std::string(l));
    });
    resetLogOnce();
    logWarn("level ", 5, " is short");
    EXPECT_TRUE(logOnceKey("k"));
    EXPECT_FALSE(logOnceKey("k"));
    resetLogOnce();
    EXPECT_TRUE(logOnceKey("k"));
    // The hook holds a reference to lines, so it must go before that vector does.
    setLogHook(old);
    EXPECT_EQ(lines, std::vector<std::string>{"2 level 5 is short"});
}

}  // namespace
}  // namespace puzzles
