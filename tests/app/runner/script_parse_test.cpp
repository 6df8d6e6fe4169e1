/*
 * Feeds short script texts to parseScript and compares what comes back, which is either a list of
 * commands or a single error. Two tables cover the accepted and the refused lines, and a third
 * test covers how lines are counted. Nothing is executed here, so a command is judged by its
 * operation, numbers, texts and line number alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/script.h"

namespace {

TEST(ScriptParse, EachCommandReadsItsArguments) {
    // A word is a single token, such as a file or event name; data is the free text after it,
    // trimmed at both ends but with its inner spaces kept.
    struct Case {
        const char* line;
        ScriptOp op;
        std::vector<float> numbers;
        std::string word, data;
    };
    // The limits themselves are accepted: 3600 seconds for a duration and a million either way for
    // a coordinate. Blanks and tabs around arguments are ignored, and 2e2 reads as 200.
    const Case cases[] = {
        {"wait 1.5", ScriptOp::Wait, {1.5f}, "", ""},
        {"tap 540 960", ScriptOp::Tap, {540, 960}, "", ""},
        {"  tap\t-10 2e2  ", ScriptOp::Tap, {-10, 200}, "", ""},
        {"drag 1 2 3 4", ScriptOp::Drag, {1, 2, 3, 4}, "", ""},
        {"drag 1 2 3 4 0.5", ScriptOp::Drag, {1, 2, 3, 4, 0.5f}, "", ""},
        {"wait 3600", ScriptOp::Wait, {3600}, "", ""},
        {"tap -1e6 1000000", ScriptOp::Tap, {-1e6f, 1e6f}, "", ""},
        {"down 1 2", ScriptOp::Down, {1, 2}, "", ""},
        {"move 3 4", ScriptOp::Move, {3, 4}, "", ""},
        {"up 5 6", ScriptOp::Up, {5, 6}, "", ""},
        {"shot home-1_a.png", ScriptOp::Shot, {}, "home-1_a.png", ""},
        {"tree", ScriptOp::Tree, {}, "", ""},
        {"check", ScriptOp::Check, {}, "", ""},
        {"expect  xjqz_win_game_over tag=2001 ", ScriptOp::Expect, {}, "", "xjqz_win_game_over tag=2001"},
        {"absent  xjqz_layer_shop ", ScriptOp::Absent, {}, "", "xjqz_layer_shop"},
        {"type  The bridge levels  ", ScriptOp::Type, {}, "", "The bridge levels"},
        {"enter", ScriptOp::Enter, {}, "", ""},
        {"event XJ_COIN", ScriptOp::Event, {}, "XJ_COIN", ""},
        {"event XJ_COIN 12 and more  ", ScriptOp::Event, {}, "XJ_COIN", "12 and more"},
        {"host video-finished", ScriptOp::Host, {}, "video-finished", ""},
        {"host token abc.123", ScriptOp::Host, {}, "token", "abc.123"},
        {"host back", ScriptOp::Host, {}, "back", ""},
        {"background", ScriptOp::Background, {}, "", ""},
        {"foreground", ScriptOp::Foreground, {}, "", ""},
        {"quit", ScriptOp::Quit, {}, "", ""},
    };
    for (const Case& c : cases) {
        ParsedScript parsed = parseScript(c.line);
        const auto* script = std::get_if<std::vector<ScriptCommand>>(&parsed);
        // The error text is fetched just when the assertion fails, which matters because std::get
        // would throw on a script that parsed.
        ASSERT_NE(script, nullptr) << c.line << ": " << std::get<ScriptError>(parsed).message;
        ASSERT_EQ(script->size(), 1u) << c.line;
        const ScriptCommand& cmd = script->front();
        EXPECT_EQ(cmd.op, c.op) << c.line;
        // Exact comparison of floats works because values such as 1.5, 0.5 and 1000000 have an
        // exact binary form.
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd.word, c.word) << c.line;
        EXPECT_EQ(cmd.data, c.data) << c.line;
    }
}

TEST(ScriptParse, LineNumbersCountCommentsBlankLinesAndCrLf) {
    ParsedScript parsed = parseScript("# a comment\r\n\r\nwait 1\r\n   \n  # indented comment\ntap 1 2\r\n");
    const auto& script = std::get<std::vector<ScriptCommand>>(parsed);
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].line, 3);
    EXPECT_EQ(script[1].line, 6);
}

TEST(ScriptParse, ABadLineNamesItsNumberAndTheProblem) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // The general range is tested before the duration limit: 4e5 gets through the first and fails
    // the second, while 4e7 already fails the first. 1e39 is too large for a float and 1e400 even
    // for a double, yet both are reported as out of range, as is inf; nan counts as no number at
    // all.
    const Case cases[] = {
        {"wait 1\njump 3", 2, "unknown command 'jump'"},
        {"tap 1", 1, "expected tap X Y"},
        {"tap 1 2 3", 1, "expected tap X Y"},
        {"\n\ntap 1 y", 3, "'y' is not a number"},
        {"tap 1 nan", 1, "'nan' is not a number"},
        {"wait -1", 1, "cannot be negative"},
        {"drag 0 0 1 1 -2", 1, "cannot be negative"},
        {"wait 4e5", 1, "a duration is at most 3600 seconds"},
        {"wait 4e7", 1, "'4e7' is out of range"},
        {"wait 3600.01", 1, "a duration is at most 3600 seconds"},
        {"drag 0 0 1 1 5000", 1, "a duration is at most 3600 seconds"},
        {"wait 1e30", 1, "'1e30' is out of range"},
        {"wait inf", 1, "'inf' is out of range"},
        {"tap 1e39 0", 1, "'1e39' is out of range"},
        {"tap 0 -1e7", 1, "'-1e7' is out of range"},
        {"move 1e400 0", 1, "'1e400' is out of range"},
        {"drag 0 0 1", 1, "expected drag X1 Y1 X2 Y2 [SECONDS]"},
        {"shot", 1, "expected shot NAME"},
        {"expect   ", 1, "expected expect TEXT"},
        {"shot ../escape", 1, "expected shot NAME"},
        {"shot a/b", 1, "expected shot NAME"},
        {"tree now", 1, "takes no arguments"},
        {"absent", 1, "expected absent TEXT"},
        {"type   ", 1, "expected type TEXT"},
        {"enter now", 1, "takes no arguments"},
        {"event", 1, "expected event NAME"},
        {"host", 1, "expected host"},
        {"host rewind", 1, "unknown host callback 'rewind'"},
        {"host token", 1, "expected host token TOKEN"},
        {"host back now", 1, "takes no arguments"},
    };
    for (const Case& c : cases) {
        ParsedScript parsed = parseScript(c.text);
        // The pointer is null when the text parsed after all, so a line that is wrongly accepted
        // stops the test here.
        const auto* error = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        // The line number must match exactly, but the message is searched for a part of it, so its
        // wording may grow around that part.
        EXPECT_NE(error->message.find(c.message), std::string::npos) << c.text << " -> " << error->message;
    }
}

}  // namespace
