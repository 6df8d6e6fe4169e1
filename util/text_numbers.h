// Numbers inside the level tables' texts: every reader of a cell, a list item or a setting string
// parses them the same way.
#pragma once

#include <optional>
#include <string_view>

namespace text_util {

// The leading base-10 number of a text: optional blanks, an optional sign, then digits ("12",
// " -3", "7abc" give 12, -3, 7). Clamped to the int range; nothing when there are no digits.
std::optional<int> leadingInt(std::string_view text);

}  // namespace text_util
