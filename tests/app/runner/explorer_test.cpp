/*
 * Checks how the explorer cuts a failing input list down, and how script commands are printed and
 * parsed. The shrink tests pass shrinkInputs a predicate that plays the failing run: it answers
 * true while the needed inputs are all present and counts its calls, so the tests can bound the
 * work as well as the result. The script tests go through parseScript and scriptLine.
 */
#include "app/runner/explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/runner/script.h"

namespace {

bool has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(ExplorerShrink, KeepsOnlyTheInputsTheFailureNeedsInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<int> inputs;
        std::vector<int> needed;
    };
    const Case cases[] = {
        {"two far apart", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 11}},
        {"one at the end", {1, 2, 3, 4, 5}, {5}},
        {"all of them", {1, 2, 3}, {1, 2, 3}},
        {"none", {1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        int calls = 0;
        auto fails = [&](const std::vector<int>& candidate) {
            ++calls;
            // With nothing needed, all_of is true even for an empty candidate, so the "none" case
            // has to shrink to an empty list.
            return std::all_of(c.needed.begin(), c.needed.end(), [&](int x) { return has(candidate, x); });
        };
        EXPECT_EQ(explorer::shrinkInputs(c.inputs, fails, 1000), c.needed) << c.what;
        // Far below the budget of 1000, so the shrink must finish by itself; trying every subset
        // of the 12 inputs would take 4096 calls.
        EXPECT_LT(calls, 100) << c.what;
    }
}

TEST(ExplorerShrink, StopsAtItsBudget) {
    std::vector<int> inputs(64);
    for (int i = 0; i < 64; ++i) inputs[static_cast<std::size_t>(i)] = i;
    int calls = 0;
    const std::vector<int> kept = explorer::shrinkInputs(
        inputs,
        [&](const std::vector<int>& c) {
            ++calls;
            return has(c, 5) && has(c, 40);
        },
        3);
    EXPECT_EQ(calls, 3);
    // A shrink cut off by its budget may return more than the two needed inputs, but what it
    // returns must still fail.
    EXPECT_TRUE(has(kept, 5) && has(kept, 40));
}

// The explorer prints its inputs as script lines; each reads back as the same command.
TEST(ExplorerScript, CommandsPrintAsLinesThatParseBack) {
    // The comparison is on exact text, so decimals stand here as printed: nine significant digits,
    // enough for a float to read back unchanged.
    const char* lines[] = {"tap 540 1033",
                           "drag 987 801 987 585 0.633333325",
                           "wait 0.150000006",
                           "host video-finished",
                           "background",
                           "foreground",
                           "settle",
                           "leave",
                           "intact",
                           "open 1200 0 1",
                           "explore 20 7",
                           "explore 30",
                           "restart",
                           "restarted 150",
                           "event XJ_COIN 12 and more"};
    for (const char* line : lines) {
        ParsedScript parsed = parseScript(line);
        const auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed);
        ASSERT_TRUE(commands && commands->size() == 1) << line;
        EXPECT_EQ(scriptLine(commands->front()), line);
    }
}

TEST(ExplorerScript, RefusesBadExplorerArguments) {
    const char* bad[] = {"explore",    "explore -1",     "explore 20 1.5", "explore 4000",
                         "open 100 0", "open 100 0 1.5", "settle now",     "leave 3",
                         "restart 1",  "restarted",      "restarted -5",   "restarted 1.5"};
    for (const char* line : bad) EXPECT_TRUE(std::holds_alternative<ScriptError>(parseScript(line))) << line;
}

}  // namespace
