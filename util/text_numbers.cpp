/*
 * Digits are gathered by hand in a wider integer and narrowed at the end, so long runs saturate
 * instead of overflowing.
 */
#include "util/text_numbers.h"

#include <algorithm>
#include <climits>

namespace text_util {

std::optional<int> leadingInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t firstDigit = i;
    long long v = 0;
    // The cap is INT_MAX + 1 so that "-2147483648" comes out exact; "2147483648" is clamped to
    // 2147483647 below.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (s[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (i == firstDigit) return std::nullopt;
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace text_util
