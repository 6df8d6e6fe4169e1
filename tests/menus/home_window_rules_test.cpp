/*
 * Checks the rules behind the home's windows without building any window: which challenge rows are
 * shown, when the day counts as done, how an open and a finished row look, how the challenge
 * window closes and which events end a social login. `challengeView` takes the drawn entries and
 * the stored done flag and returns rows that carry everything needed to draw a button and start
 * its level.
 */
#include "menus/home_window_rules.h"

#include <gtest/gtest.h>

namespace hw = home_window_rules;

TEST(HomeWindowRules, ChallengeRowsAndTheDoneFlag) {
    struct Case {
        const char* name;
        std::vector<hw::ChallengeEntry> entries;
        bool oldFlag;
        std::size_t rows;
        bool allDone;
        bool pop;
    };
    // Only the first three entries become rows, and only they decide whether all is done, so an
    // open fourth one changes nothing. An empty list does not count as done. The icon pops only on
    // the change from not done to done, which is why an old flag that is already set suppresses
    // it. State 1 alone means finished; a 2 is treated as open.
    const std::vector<Case> cases = {
        {"three done, newly", {{100, 200, 1, 1}, {300, 200, 2, 1}, {500, 200, 3, 1}}, false, 3, true, true},
        {"three done, before too",
         {{100, 200, 1, 1}, {300, 200, 2, 1}, {500, 200, 3, 1}},
         true,
         3,
         true,
         false},
        {"one open", {{100, 200, 1, 1}, {300, 200, 2, 0}, {500, 200, 3, 1}}, false, 3, false, false},
        {"open after done", {{100, 200, 1, 0}}, true, 1, false, false},
        {"two entries done", {{100, 200, 1, 1}, {300, 200, 2, 1}}, false, 2, true, true},
        {"none drawn", {}, false, 0, false, false},
        {"more than three",
         {{1, 200, 1, 1}, {2, 200, 1, 1}, {3, 200, 1, 1}, {4, 200, 1, 0}},
         false,
         3,
         true,
         true},
        {"an unknown state is open", {{1, 200, 1, 2}}, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hw::ChallengeView v = hw::challengeView(c.entries, c.oldFlag);
        EXPECT_EQ(v.rows.size(), c.rows);
        EXPECT_EQ(v.allDone, c.allDone);
        EXPECT_EQ(v.popDoneIcon, c.pop);
        for (std::size_t i = 0; i < v.rows.size(); ++i) EXPECT_EQ(v.rows[i].index, int(i));
    }
}

TEST(HomeWindowRules, ChallengeRowLooks) {
    // An entry lists game, difficulty, level and state in that order, so the first is level 4 of
    // game 300 and still open. The finished one swaps the wide button for a small 80 by 85
    // picture, with its text hidden and touches off, so it cannot start the level again.
    const hw::ChallengeView v = hw::challengeView({{300, 200, 4, 0}, {500, 200, 7, 1}}, false);
    ASSERT_EQ(v.rows.size(), 2u);
    const hw::ChallengeRow& open = v.rows[0];
    EXPECT_STREQ(open.buttonFrame, "hmqz_gbl16.png");
    EXPECT_FLOAT_EQ(open.buttonWidth, 290);
    EXPECT_FLOAT_EQ(open.buttonHeight, 134);
    EXPECT_EQ(open.buttonText, 544);
    EXPECT_TRUE(open.touchable);
    EXPECT_TRUE(open.textVisible);
    EXPECT_EQ(open.gameId, 300);
    EXPECT_EQ(open.difficulty, 200);
    EXPECT_EQ(open.level, 4);
    const hw::ChallengeRow& done = v.rows[1];
    EXPECT_STREQ(done.buttonFrame, "hmqz_gbl30.png");
    EXPECT_FLOAT_EQ(done.buttonWidth, 80);
    EXPECT_FLOAT_EQ(done.buttonHeight, 85);
    EXPECT_EQ(done.buttonText, 545);
    EXPECT_FALSE(done.touchable);
    EXPECT_FALSE(done.textVisible);
}

TEST(HomeWindowRules, ChallengeCloseFallsBackToTheSlideOut) {
    EXPECT_EQ(hw::challengeClose(true), hw::ChallengeClose::FlyToButton);
    EXPECT_EQ(hw::challengeClose(false), hw::ChallengeClose::SlideOut);
}

TEST(HomeWindowRules, LoginResultsEndTheBlocker) {
    // Cancelled, failed or successful, each login must lift the blocker, while other events on the
    // same bus must leave it in place.
    for (const char* e : {"fbtf13", "fbdf14", "fbdok15"}) EXPECT_TRUE(hw::endsSocialLogin(e)) << e;
    for (const char* e : {"fbtg12", "si3", ""}) EXPECT_FALSE(hw::endsSocialLogin(e)) << e;
}
