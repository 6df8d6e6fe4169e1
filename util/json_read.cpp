/*
 * Brackets are counted in the raw text first, and rapidjson runs only if that count is within the
 * limit, so refused input never reaches the parser.
 */
#include "util/json_read.h"

#include <rapidjson/error/en.h>

#include <algorithm>

namespace util {

int jsonNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stopping at zero keeps stray closers from hiding later depth: "]][" still gives 1,
            // and the parser rejects the mismatch.
            depth = std::max(0, depth - 1);
        }
    }
    return deepest;
}

bool parseJson(rapidjson::Document& doc, std::string_view text, std::string* why,
               const JsonOptions& options) {
    // The count covers the whole text, so deep brackets after the first value are refused even
    // with stopWhenDone.
    if (jsonNesting(text) > options.maxDepth) {
        doc.SetNull();
        if (why) *why = "too deeply nested (over " + std::to_string(options.maxDepth) + " levels)";
        return false;
    }
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag;
    if (options.stopWhenDone)
        doc.Parse<kFlags | rapidjson::kParseStopWhenDoneFlag>(text.data(), text.size());
    else
        doc.Parse<kFlags>(text.data(), text.size());
    if (!doc.HasParseError()) return true;
    if (why)
        *why = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
               std::to_string(doc.GetErrorOffset()) + ")";
    doc.SetNull();
    return false;
}

}  // namespace util
