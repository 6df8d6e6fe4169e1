/*
 * Checks that formatText fills printf-like placeholders from typed values and copies through what
 * it cannot fill.
 */
#include "core/text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatText, FillsOnlyThePlaceholdersItHasValuesFor) {
    const struct {
        std::string format;
        std::initializer_list<TextArg> args;
        std::string want;
    } cases[] = {
        {"%d coins", {50LL}, "50 coins"},
        {"%s-%d", {std::string("Easy"), 7LL}, "Easy-7"},
        {"%d%%", {100LL}, "100%"},
        {"%d and %d", {1LL}, "1 and %d"},
        {"%s coins", {50LL}, "%s coins"},
        {"%n%x%", {1LL}, "%n%x%"},
        {"%02d:%02d:%02d", {1LL, 5LL, 30LL}, "01:05:30"},
        {"%3d|%-d", {-4LL, 2LL}, " -4|%-d"},
        {"%05d", {-42LL}, "-0042"},
        {"%ld/%lld", {-9223372036854775807LL - 1, 3LL}, "-9223372036854775808/3"},
        {"no format", {5LL}, "no format"},
        {"tail %", {}, "tail %"},
        {"%s", {std::string("%d")}, "%d"},
    };
    // A placeholder stays as written when the values run out, the type differs or the form is
    // unknown. Inserted text is not scanned again. The sign counts towards the width: -42 in
    // "%05d" gives "-0042".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatText(c.format, c.args), c.want);
    }
}

}  // namespace
