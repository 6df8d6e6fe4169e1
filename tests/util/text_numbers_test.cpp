/*
 * Checks that leadingInt reads a number at the start of a text, after optional blanks and a sign.
 * Values beyond int clamp to its limits, while text without leading digits gives nullopt, which
 * keeps it distinct from 0.
 */
#include "util/text_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

TEST(TextNumbers, LeadingIntReadsSignsBlanksAndTrailingTextAndClamps) {
    struct Case {
        std::string_view text;
        std::optional<int> want;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -3", -3},
        {"+7abc", 7},
        {"\t0", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {" x1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(text_util::leadingInt(c.text), c.want) << '"' << c.text << '"';
}
