/*
 * Checks the JSON helpers that guard against deep nesting. One test covers the bracket counter
 * alone; the others pass text to parseJson and look at its result, its reason and the document it
 * leaves. Together they fix the depth limit, the kinds of text refused and the effect of the
 * options.
 */
#include "util/json_read.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected value is the deepest level reached, not the level at the end, and square brackets
// and braces count alike. Unclosed brackets count too, so the text need not be valid JSON.
TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"", 0},
        {"1", 0},
        {"[]", 1},
        {"{\"a\":[[1],{}]}", 3},
        {"[\"[[[[\"]", 1},
        {"[\"\\\"[[\"]", 1},     // an escaped quote does not end the string
        {"[\"\\\\\",[[]]]", 3},  // an escaped backslash does
        {"]]]][[", 2},           // stray closers never lower the count below zero
        {std::string(300000, '['), 300000},
    };
    // Cuts the text in the message to 40 characters, because one case is 300,000 long.
    for (const Case& c : cases) EXPECT_EQ(util::jsonNesting(c.text), c.depth) << c.text.substr(0, 40);
}

TEST(ParseJson, ReadsValidTextUpToTheDepthLimit) {
    rapidjson::Document doc;
    ASSERT_TRUE(util::parseJson(doc, R"({"a": [1, 2.5, "x", null, true], "b": {}})"));
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["a"].Size(), 5u);
    // Exactly at the limit, so it must parse; one more pair of brackets around it must not.
    const std::string deepest = std::string(util::kJsonMaxDepth, '[') + std::string(util::kJsonMaxDepth, ']');
    EXPECT_TRUE(util::parseJson(doc, deepest));
    std::string why;
    EXPECT_FALSE(util::parseJson(doc, "[" + deepest + "]", &why));
    EXPECT_NE(why.find("too deeply nested"), std::string::npos) << why;
    // The document held the deepest array from the call before; a failed parse must leave it null,
    // not stale.
    EXPECT_TRUE(doc.IsNull());
}

TEST(ParseJson, HostileTextIsRefusedWithoutExhaustingTheStack) {
    // Each of these overflowed a recursive parser: a deep prefix followed by nothing, by a close
    // that never comes, or inside an object value.
    const std::string cases[] = {
        std::string(1000000, '['),
        "{\"success\":" + std::string(300000, '['),
        std::string(200000, '[') + std::string(200000, ']'),
        std::string(150000, '{'),
        "[" + std::string(100000, '{') + "\"a\":1",
    };
    for (const std::string& text : cases) {
        rapidjson::Document doc;
        std::string why;
        EXPECT_FALSE(util::parseJson(doc, text, &why));
        // Most of these texts are malformed as well, yet the reason given must be the depth.
        EXPECT_NE(why.find("too deeply nested"), std::string::npos);
    }
}

TEST(ParseJson, ErrorsNameTheReasonAndTheByte) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The text cut off after the colon is 5 bytes long, so byte 5 is its end. The last case passes
    // its length, since otherwise the string would stop at the zero byte.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"a\":", "at byte 5"},
        {"[1,]", "not JSON"},
        {"1e400", "not JSON"},  // beyond a double
        {"[NaN]", "not JSON"},  // no non-finite numbers
        {"[Infinity]", "not JSON"},
        {"{} {}", "not JSON"},  // text after the value
        {std::string("[1\0]", 4), "not JSON"},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        std::string why;
        EXPECT_FALSE(util::parseJson(doc, c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
}

TEST(ParseJson, StopWhenDoneIgnoresTheRestAndDepthIsTheCallersChoice) {
    rapidjson::Document doc;
    util::JsonOptions options;
    options.stopWhenDone = true;
    EXPECT_TRUE(util::parseJson(doc, "{\"a\":1} trailing", nullptr, options));
    EXPECT_EQ(doc["a"].GetInt(), 1);
    // Resets stopWhenDone, so the depth checks run with the other options at their defaults.
    options = {};
    options.maxDepth = 2;
    EXPECT_TRUE(util::parseJson(doc, "[[1]]", nullptr, options));
    EXPECT_FALSE(util::parseJson(doc, "[[[1]]]", nullptr, options));
}

}  // namespace
