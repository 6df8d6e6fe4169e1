/*
 * Reads the argument list from left to right into a RunOptions and stops at the first bad option
 * with a message. Small parsers turn each value's text into a number, size, URL check or date, and
 * report failure by returning false. Rules that span several options are checked after the loop,
 * so the order of the arguments doesn't matter there. Making the paths absolute is a separate
 * step, which has to run while the working folder is still the one the user's relative paths refer
 * to.
 */
#include "app/runner/run_options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "build_config.h"

namespace {

// Succeeds only when the whole text is one number that fits T. Empty text, a leading space or plus
// sign, and a minus sign for an unsigned T all fail. `out` may change even on failure: "12ab"
// stores 12, then returns false because "ab" is left over.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. `out` is written only on success.
bool parseSize(const std::string& text, eng::Size& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "http://HOST..." or "https://HOST..." (scheme in any case), with a host.
bool isHttpUrl(const std::string& url) {
    // Lowercases the first n characters, ASCII letters only, so the result doesn't depend on the
    // locale. A URL shorter than n just gives a shorter string, which then matches no scheme.
    auto lower = [&](std::size_t n) {
        std::string s = url.substr(0, n);
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::size_t rest = 0;
    if (lower(7) == "http://")
        rest = 7;
    else if (lower(8) == "https://")
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Spaces, control characters and DEL are refused anywhere in the URL. The unsigned cast keeps
    // bytes above 127 from comparing as negative and being refused too.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    return true;
}

// "YYYY-MM-DDTHH:MM[:SS]" (or a space instead of the T), a real date of the years 1970 to 2037.
bool parseDateTime(const std::string& text, eng::LocalTime& out) {
    // Reads exactly n digits at a fixed position. The digit test comes first because parseNumber
    // accepts a minus sign for an int, so "-5" would otherwise pass as a two-character month.
    auto digits = [&](std::size_t at, std::size_t n, int& v) {
        if (at + n > text.size()) return false;
        for (std::size_t i = at; i < at + n; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return parseNumber(text.substr(at, n), v);
    };
    eng::LocalTime t;
    // With the length known to be 16 or 19, the fixed positions below are inside the text.
    if (text.size() != 16 && text.size() != 19) return false;
    if (!digits(0, 4, t.year) || text[4] != '-' || !digits(5, 2, t.month) || text[7] != '-' ||
        !digits(8, 2, t.day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, t.hour) ||
        text[13] != ':' || !digits(14, 2, t.minute))
        return false;
    if (text.size() == 19 && (text[16] != ':' || !digits(17, 2, t.second))) return false;
    // February has 29 days here; the leap-year test below then refuses 2023-02-29 and lets
    // 2024-02-29 through. The month's range is tested before it is used as an index.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1970 || t.year > 2037 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > kDays[t.month - 1] || t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return false;
    out = t;
    return true;
}

}  // namespace

const char* runOptionsUsage() {
    return "usage: quibbletrove [options]\n"
           "  --assets DIR         asset pack (default: the build's sample pack)\n"
           "  --writable DIR       the player's files (default: the per-user data folder)\n"
           "  --size WxH           frame size in pixels (default 540x960)\n"
           "  --game G --difficulty D --level L   open a puzzle instead of the home\n"
           "  --headless           no window; screenshots are drawn offscreen\n"
           "  --script FILE        run a script (docs/scripts.md), stepping 1/60 s a frame\n"
           "  --shots DIR          folder of the script's screenshots (default: shots)\n"
           "  --check              check the screen at every shot and when the script ends\n"
           "  --seed N             seed of the random sources\n"
           "  --backend-url URL    base URL of the backend server\n"
           "  --graph-url URL      root URL of the social network's graph API\n"
           "  --now YYYY-MM-DDTHH:MM[:SS]   the game clock's start (local time)\n"
           "  --frames N           end an unscripted run after N frames\n"
           "  --stats              print the start-up time and the median frame time\n"
           "  --explore SECONDS    drive the first screen with random input seeded by --seed\n";
}

// On an error, the options read before the bad one stay stored in `out`.
std::optional<std::string> parseRunOptions(const std::vector<std::string>& args, RunOptions& out) {
    // Set before the loop so that --assets replaces it.
    out.assets = trove_build::kAssetDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i, so the loop doesn't read
        // that value as an option. Fails when the option is the last argument.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // An empty folder or file name names nothing (an empty --writable would be the default one).
        auto path = [&](std::string& v) -> bool { return value(v) && !v.empty(); };
        std::string v;
        // Shared by the three puzzle options. The target stays unset on failure, and an engaged
        // return value is the error message.
        auto intOption = [&](std::optional<int>& target) -> std::optional<std::string> {
            int n = 0;
            if (!value(v) || !parseNumber(v, n)) return a + " needs a whole number";
            target = n;
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--check") {
            out.check = true;
        } else if (a == "--stats") {
            out.stats = true;
        } else if (a == "--assets") {
            if (!path(out.assets)) return "--assets needs a folder";
        } else if (a == "--writable") {
            if (!path(out.writable)) return "--writable needs a folder";
        } else if (a == "--script") {
            if (!path(out.script)) return "--script needs a file";
        } else if (a == "--shots") {
            if (!path(out.shots)) return "--shots needs a folder";
        } else if (a == "--backend-url") {
            if (!value(v) || !isHttpUrl(v)) return "--backend-url needs an http:// or https:// URL";
            out.backendUrl = v;
        } else if (a == "--graph-url") {
            if (!value(v) || !isHttpUrl(v)) return "--graph-url needs an http:// or https:// URL";
            out.graphUrl = v;
        } else if (a == "--now") {
            eng::LocalTime t;
            if (!value(v) || !parseDateTime(v, t))
                return "--now needs a date and time, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS (1970 to 2037)";
            out.now = t;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, out.size)) return "--size needs WxH, 16 to 8192 pixels each";
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            // An unsigned 32-bit target makes the parser itself refuse negative numbers and
            // 4294967296.
            if (!value(v) || !parseNumber(v, n)) return "--seed needs a number from 0 to 4294967295";
            out.seed = n;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, out.frames)) return "--frames needs a number";
        } else if (a == "--explore") {
            // Zero is refused because it means no exploration in RunOptions.
            if (!value(v) || !parseNumber(v, out.explore) || out.explore == 0 || out.explore > 3600)
                return "--explore needs a number of seconds from 1 to 3600";
        } else if (a == "--game") {
            if (auto e = intOption(out.game)) return e;
        } else if (a == "--difficulty") {
            if (auto e = intOption(out.difficulty)) return e;
        } else if (a == "--level") {
            if (auto e = intOption(out.level)) return e;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    if ((out.difficulty || out.level) && !out.game) return "--difficulty and --level need --game";
    // "--game 3" alone opens difficulty 0, level 1. Without --game all three stay unset.
    if (out.game) {
        if (!out.difficulty) out.difficulty = 0;
        if (!out.level) out.level = 1;
    }
    return std::nullopt;
}

void makeRunPathsAbsolute(RunOptions& options) {
    auto absolute = [](std::string& path) {
        // An empty path keeps its meaning: the default player folder, or no script.
        if (path.empty()) return;
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(path, ec);
        // Normalizing works on the text alone, so "/a/../b" becomes "/b" without looking at the
        // disk. If the absolute path can't be found, the path stays as given.
        if (!ec) path = p.lexically_normal().string();
    };
    absolute(options.assets);
    absolute(options.writable);
    absolute(options.script);
    absolute(options.shots);
}

std::string defaultWritableDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/quibbletrove/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quibbletrove/";
    return "/tmp/quibbletrove/";
}
