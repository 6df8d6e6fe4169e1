// The game executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/platform/clock.h"

struct RunOptions {
    std::string assets;    // the asset pack's folder
    std::string writable;  // the player's folder; empty picks the per-user data folder
    eng::Size size{540, 960};
    std::optional<int> game, difficulty, level;
    bool headless = false;
    std::string script;
    std::string shots = "shots";
    // The screen check before every shot and at the end of the script (docs/scripts.md).
    bool check = false;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> backendUrl;
    std::optional<std::string> graphUrl;  // root of the social network's graph API
    // The game clock's start, local time; a scripted run's clock then advances 1/60 s a frame.
    std::optional<eng::LocalTime> now;
    // Prints the start-up time and the median frame time when the run ends.
    bool stats = false;
    // Ends an unscripted run after this many frames (0: run until closed).
    std::uint64_t frames = 0;
    // Explores the first screen for this many simulated seconds, as a script of one `explore`.
    std::uint32_t explore = 0;
    bool help = false;
    // A script or an exploration drives the run (frames are stepped, the host waits for the script).
    bool scripted() const { return !script.empty() || explore > 0; }
};

// Nothing on success; otherwise the message for the user.
std::optional<std::string> parseRunOptions(const std::vector<std::string>& args, RunOptions& out);
// Makes the folder and file options absolute against the working folder, so every later read and
// write of them means the same file whatever the engine resolves names against.
void makeRunPathsAbsolute(RunOptions& options);
// $XDG_DATA_HOME/quibbletrove/, else ~/.local/share/quibbletrove/, else /tmp/quibbletrove/.
std::string defaultWritableDir();
const char* runOptionsUsage();
