/*
 * Checks the pure functions behind the home banner: the game and level it offers, its title and
 * the opacity of its dots.
 */
#include "menus/home_banner_rules.h"

#include <gtest/gtest.h>

namespace hb = home_banner_rules;

TEST(HomeBannerRules, RecentGameOrTheFirstGame) {
    // Game id 0 means nothing was played, so the given difficulty 3 is dropped too.
    EXPECT_EQ(hb::recentOrFallback(0, 3), (hb::LastPlayed{100, 0, 1}));
    EXPECT_EQ(hb::recentOrFallback(500, 2), (hb::LastPlayed{500, 2, 1}));
}

TEST(HomeBannerRules, NextLevelClampedToTheDifficulty) {
    struct Case {
        int current, count, level;
    };
    // The level is the solved count plus one, kept within 1 and the difficulty's count; the
    // largest int must not overflow.
    const Case cases[] = {
        {0, 30, 1},                                       // nothing solved
        {4, 30, 5},  {29, 30, 30},         {30, 30, 30},  // finished: replays the last level
        {0, 0, 1},                                        // a difficulty without levels never gives level 0
        {-4, 30, 1}, {2147483647, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(hb::lastPlayed(300, 1, c.current, c.count), (hb::LastPlayed{300, 1, c.level}));
    }
}

TEST(HomeBannerRules, TitleAndDots) {
    EXPECT_EQ(hb::title("Link", "Easy", 5), "Link-Easy-5");
    // Matching indexes give 153, differing ones 51.
    EXPECT_EQ(hb::dotOpacity(0, 0), 153);
    EXPECT_EQ(hb::dotOpacity(1, 0), 51);
    EXPECT_EQ(hb::dotOpacity(1, 1), 153);
    EXPECT_EQ(hb::dotOpacity(0, 1), 51);
}
