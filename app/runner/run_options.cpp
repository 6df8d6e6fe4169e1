#include "app/runner/run_options.h"

#include <charconv>
#include <cstdlib>

#include "build_config.h"

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, eng::Size& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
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
           "  --frames N           end an unscripted run after N frames\n"
           "  --stats              print the start-up time and the median frame time\n"
           "  --explore SECONDS    drive the first screen with random input seeded by --seed\n";
}

std::optional<std::string> parseRunOptions(const std::vector<std::string>& args, RunOptions& out) {
    out.assets = trove_build::kAssetDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // An empty folder or file name names nothing (an empty --writable would be the default one).
        auto path = [&](std::string& v) -> bool { return value(v) && !v.empty(); };
        std::string v;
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
            if (!value(v)) return "--backend-url needs a URL";
            out.backendUrl = v;
        } else if (a == "--graph-url") {
            if (!value(v)) return "--graph-url needs a URL";
            out.graphUrl = v;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, out.size)) return "--size needs WxH, 16 to 8192 pixels each";
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v) || !parseNumber(v, n)) return "--seed needs a number from 0 to 4294967295";
            out.seed = n;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, out.frames)) return "--frames needs a number";
        } else if (a == "--explore") {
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
    if (out.game) {
        if (!out.difficulty) out.difficulty = 0;
        if (!out.level) out.level = 1;
    }
    return std::nullopt;
}

std::string defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/quibbletrove/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quibbletrove/";
    return "/tmp/quibbletrove/";
}
