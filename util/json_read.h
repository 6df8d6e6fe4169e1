// The one way to parse JSON text that comes from outside the program (files, server replies):
// rapidjson's iterative parser, after a linear scan that refuses nesting deeper than a limit, so
// neither the parser nor a recursive walk of the parsed tree can run out of stack.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace util {

// Deep enough for every file and reply the game reads; shallow enough for any recursive walk.
inline constexpr int kJsonMaxDepth = 256;

// The deepest nesting of arrays and objects outside strings ("[[1]]" is 2, "1" is 0).
int jsonNesting(std::string_view text);

struct JsonOptions {
    int maxDepth = kJsonMaxDepth;
    // Text after the first complete value is ignored instead of being an error.
    bool stopWhenDone = false;
};

// Parses `text` into `doc`. False when the text is not JSON or nests deeper than the limit; `why`
// then says so in a few words ("too deeply nested (over 256 levels)", "not JSON (Invalid value. at byte
// 0)"), and `doc` holds null.
bool parseJson(rapidjson::Document& doc, std::string_view text, std::string* why = nullptr,
               const JsonOptions& options = {});

}  // namespace util
