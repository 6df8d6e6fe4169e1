/*
 * Translates play-through scripts from text into commands and back. parseScript reads line by
 * line, splits each line into words and matches the first one against the table of number-taking
 * commands, then the table of bare ones, then a chain of comparisons for commands that carry words
 * or free text. Limits on durations and whole numbers come last, once the command is known. The
 * first bad line ends the parse, so a caller gets either the whole list or one error. scriptLine
 * goes the other way and looks names up in the same two tables.
 */
#include "app/runner/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// Kept apart so that parseScript can word a typing mistake and an excessive value differently.
enum class Number { Ok, NotANumber, OutOfRange };

// Writes `out` on Ok and leaves it untouched otherwise.
Number number(const std::string& text, float& out) {
    // Without this test an empty text would pass as 0: strtod stops where it started, which is
    // also the end of the text.
    if (text.empty()) return Number::NotANumber;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole word must be consumed, so "12px" is refused though strtod reads 12 from it. strtod
    // also accepts "nan", hence the second test.
    if (end != text.c_str() + text.size() || std::isnan(v)) return Number::NotANumber;
    // Infinity lands here too. The limit itself passes: "1e6" is accepted, "1000001" is not.
    // Checking the double first keeps the cast to float within range.
    if (!(std::fabs(v) <= kMaxScriptNumber)) return Number::OutOfRange;
    out = static_cast<float>(v);
    return Number::Ok;
}

// One command whose arguments are all numbers. The counts leave out the command word, and `usage`
// is quoted in error messages.
struct Shape {
    const char* name;
    ScriptOp op;
    std::size_t minNumbers, maxNumbers;
    const char* usage;
};

// A drag has 4 or 5 numbers and an explore 1 or 2; code that reads the optional last one must look
// at the count first.
constexpr Shape kNumeric[] = {
    {"wait", ScriptOp::Wait, 1, 1, "wait SECONDS"},
    {"tap", ScriptOp::Tap, 2, 2, "tap X Y"},
    {"drag", ScriptOp::Drag, 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"},
    {"down", ScriptOp::Down, 2, 2, "down X Y"},
    {"move", ScriptOp::Move, 2, 2, "move X Y"},
    {"up", ScriptOp::Up, 2, 2, "up X Y"},
    {"open", ScriptOp::Open, 3, 3, "open GAME DIFFICULTY LEVEL"},
    {"explore", ScriptOp::Explore, 1, 2, "explore SECONDS [SEED]"},
    {"restarted", ScriptOp::Restarted, 1, 1, "restarted COINS"},
};

// Commands made of a single word; anything after it is an error.
constexpr std::pair<const char*, ScriptOp> kBare[] = {{"tree", ScriptOp::Tree},
                                                      {"check", ScriptOp::Check},
                                                      {"background", ScriptOp::Background},
                                                      {"foreground", ScriptOp::Foreground},
                                                      {"enter", ScriptOp::Enter},
                                                      {"quit", ScriptOp::Quit},
                                                      {"settle", ScriptOp::Settle},
                                                      {"leave", ScriptOp::Leave},
                                                      {"intact", ScriptOp::Intact},
                                                      {"restart", ScriptOp::Restart}};

// A shot name becomes a file name in the shots folder. Without slashes or a leading dot it cannot
// name another folder, so "../a" and ".." are refused.
bool validShotName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// The text after the first `skip` words, leading spaces dropped.
std::string restAfter(const std::string& line, int skip) {
    // For "event  score  a b" with skip 2, `at` goes 0, 5, 7, 12 and finally 14, giving "a b".
    // Cutting the original line keeps runs of spaces inside the text, which joining split words
    // would lose.
    std::size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        // If no word is left this gives npos, the next search then gives npos as well, and the one
        // test below covers both cases.
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end + 1 - at);
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    std::vector<ScriptCommand> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so errors point at the line as an
        // editor shows it.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // The test is on the first word, so an indented '#' also starts a comment, while "expect
        // #tag" keeps its '#' as text.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& name = w[0];
        // Returning this from the parser drops the commands gathered so far.
        auto fail = [&](std::string message) { return ScriptError{lineNo, std::move(message)}; };

        bool known = false;
        for (const Shape& s : kNumeric) {
            if (name != s.name) continue;
            known = true;
            // The command word is not counted: "drag 0 0 10 10" gives 4, which fits 4 to 5.
            const std::size_t n = w.size() - 1;
            if (n < s.minNumbers || n > s.maxNumbers) return fail(std::string("expected ") + s.usage);
            for (std::size_t i = 1; i < w.size(); ++i) {
                float v = 0;
                switch (number(w[i], v)) {
                    case Number::NotANumber:
                        return fail("'" + w[i] + "' is not a number (" + s.usage + ")");
                    case Number::OutOfRange:
                        return fail("'" + w[i] + "' is out of range (at most " +
                                    std::to_string(static_cast<int>(kMaxScriptNumber)) + " either way)");
                    case Number::Ok:
                        break;
                }
                c.numbers.push_back(v);
            }
            c.op = s.op;
        }
        for (const auto& [bare, op] : kBare) {
            if (name != bare) continue;
            known = true;
            if (w.size() != 1) return fail(name + " takes no arguments");
            c.op = op;
        }
        if (name == "shot") {
            known = true;
            if (w.size() != 2 || !validShotName(w[1]))
                return fail("expected shot NAME (letters, digits, '-', '_' and '.')");
            c.op = ScriptOp::Shot;
            c.word = w[1];
        } else if (name == "expect") {
            known = true;
            c.op = ScriptOp::Expect;
            // Taken from the raw line because the text is searched for literally, inner spacing
            // included.
            c.data = restAfter(raw, 1);
            if (c.data.empty()) return fail("expected expect TEXT");
        } else if (name == "absent") {
            known = true;
            c.op = ScriptOp::Absent;
            c.data = restAfter(raw, 1);
            if (c.data.empty()) return fail("expected absent TEXT");
        } else if (name == "type") {
            known = true;
            c.op = ScriptOp::Type;
            c.data = restAfter(raw, 1);
            if (c.data.empty()) return fail("expected type TEXT");
        } else if (name == "sounds") {
            known = true;
            c.op = ScriptOp::Sounds;
            // Empty is allowed here: a bare "sounds" lists the effects without comparing them.
            c.data = restAfter(raw, 1);
        } else if (name == "event") {
            known = true;
            if (w.size() < 2) return fail("expected event NAME [DATA]");
            c.op = ScriptOp::Event;
            c.word = w[1];
            c.data = restAfter(raw, 2);
        } else if (name == "host") {
            known = true;
            c.op = ScriptOp::Host;
            if (w.size() < 2)
                return fail(
                    "expected host video-finished|video-cancelled|ad-hidden|token TOKEN|token-failed|back");
            c.word = w[1];
            bool listed = false;
            for (const char* h : kHostCallbacks) listed = listed || c.word == h;
            if (!listed) return fail("unknown host callback '" + c.word + "'");
            // The one callback with an argument. A token is a single word, so "token a b" is
            // refused.
            if (c.word == "token") {
                if (w.size() != 3) return fail("expected host token TOKEN");
                c.data = w[2];
            } else if (w.size() != 2) {
                return fail("host " + c.word + " takes no arguments");
            }
        }
        if (!known) return fail("unknown command '" + name + "'");
        // A fraction or a negative value is refused here. For an explore with a seed both numbers
        // are tested: "explore 2.5" passes, "explore 2.5 7" does not.
        if (c.op == ScriptOp::Open || c.op == ScriptOp::Restarted ||
            (c.op == ScriptOp::Explore && c.numbers.size() == 2)) {
            const char* usage = c.op == ScriptOp::Open        ? "open GAME DIFFICULTY LEVEL"
                                : c.op == ScriptOp::Restarted ? "restarted COINS"
                                                              : "explore SECONDS [SEED]";
            for (float v : c.numbers)
                if (v < 0 || v != std::floor(v))
                    return fail(std::string("expected whole numbers from 0 (") + usage + ")");
        }
        // A drag with 4 numbers is left out because its last number is a coordinate, which may be
        // negative.
        if (c.op == ScriptOp::Wait || c.op == ScriptOp::Explore ||
            (c.op == ScriptOp::Drag && c.numbers.size() == 5)) {
            // An explore has its seconds first, ahead of the seed; a wait and a timed drag have
            // them last.
            const float seconds = c.op == ScriptOp::Explore ? c.numbers.front() : c.numbers.back();
            if (seconds < 0) return fail("a duration cannot be negative");
            if (seconds > kMaxScriptSeconds)
                return fail("a duration is at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) +
                            " seconds");
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {

std::string numberText(float v) {
    // Nine significant digits read back as the same float.
    std::ostringstream out;
    // The default six digits would write 1000000 as "1e+06". Trailing zeros are not printed, so
    // 0.25 stays "0.25", while the float nearest 0.1 becomes "0.100000001".
    out.precision(9);
    out << v;
    return out.str();
}

// The tables come first, so a command added to one of them gets its name here without a further
// case.
const char* opName(ScriptOp op) {
    for (const Shape& s : kNumeric)
        if (s.op == op) return s.name;
    for (const auto& [bare, o] : kBare)
        if (o == op) return bare;
    switch (op) {
        case ScriptOp::Shot:
            return "shot";
        case ScriptOp::Expect:
            return "expect";
        case ScriptOp::Absent:
            return "absent";
        case ScriptOp::Type:
            return "type";
        case ScriptOp::Event:
            return "event";
        case ScriptOp::Host:
            return "host";
        default:
            return "?";
    }
}

}  // namespace

std::string scriptLine(const ScriptCommand& c) {
    // Numbers, word, data is the order in which the parser takes them: word "score" with data "a
    // b" follows "event" as "score a b". The line number is not written.
    std::string line = opName(c.op);
    for (float v : c.numbers) line += " " + numberText(v);
    if (!c.word.empty()) line += " " + c.word;
    if (!c.data.empty()) line += " " + c.data;
    return line;
}
