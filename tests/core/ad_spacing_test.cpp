#include "core/ad_spacing.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(AdSpacing, MoreThanNinetyPseudoSecondsInSixtyFourBits) {
    struct Case {
        long long now, last;
        bool spaced;
    };
    const Case cases[] = {
        {1090, 1000, false},       {1091, 1000, true},
        {100, 2592000, false},     // a month end gives a negative difference
        {INT_MAX, INT_MIN, true},  // overflows in int arithmetic
        {INT_MIN, INT_MAX, false}, {0, -91, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interstitialSpaced(c.now, c.last), c.spaced) << c.now << " " << c.last;
}

}  // namespace
