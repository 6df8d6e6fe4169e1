// The one formatter for texts of the level tables that serve as formats ("%d coins"): it fills
// only the placeholders the caller supplies values for, so a stray "%s" or "%n" in a text is
// shown as it stands instead of reading a missing argument.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

using TextArg = std::variant<long long, std::string>;

// Fills the placeholders in order: "%d" (also "%i", "%ld", "%lld", with an optional zero flag and
// width such as "%02d") takes the next value when it is a number, "%s" when it is a string; "%%"
// is one percent sign. A placeholder whose kind differs from the next value, one with no value
// left, and any other "%" stay in the text unchanged.
std::string formatText(std::string_view format, std::initializer_list<TextArg> args);
