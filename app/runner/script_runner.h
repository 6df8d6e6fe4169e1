// Runs a parsed script against the director: every frame is a step of exactly 1/60 s, so a script
// replays identically. Touches use one finger; `tap` and `drag` step frames between their phases.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/screen_check.h"
#include "app/runner/script.h"

class xjqz_app_delegate;
class SoundWatch;

class ScriptRunner {
  public:
    static constexpr float kStep = 1.0f / 60;

    struct Hooks {
        // Writes the running scene as a PNG; false with a reason when it cannot.
        std::function<bool(const std::string& path, std::string* error)> shot;
        // Called after every frame (a window presents and pumps its events there). Returning false
        // ends the run as a quit.
        std::function<bool()> afterFrame;
        // Draws the running scene for the screen check's contrasts; without it only the geometry is
        // checked.
        ScreenDrawer draw;
        // Runs a script text as a new player in a fresh folder with the run's launch options; the
        // exit code and what the run wrote on standard error. The explorer shrinks its findings
        // with it; unset, they are printed unshrunk.
        std::function<int(const std::string& script, std::string* err)> replay;
        // Starts the game again, as the player opens it after it was killed, on a copy of this run's
        // player folder as it is now, and runs a script there; the exit code and its standard error.
        std::function<int(const std::string& script, std::string* err)> restart;
    };
    struct Options {
        std::string shotsDir = "shots";
        // Checks the screen before every shot and at the end of the script, as `check` does.
        bool checkScreens = false;
    };
    // The options that start this run again (a replay's "# args:" line) and the run's seed.
    struct Launch {
        std::string args;
        std::uint32_t seed = 0;
    };
    struct Result {
        bool ok = true;
        int line = 0;
        std::string message;
        // A failed screen check: one line per fault, "PATH: what is wrong".
        std::vector<std::string> faults;
        std::uint64_t frames = 0;
    };

    ScriptRunner(xjqz_app_delegate& delegate, std::string shotsDir, std::ostream& out, Hooks hooks);
    ScriptRunner(xjqz_app_delegate& delegate, Options options, std::ostream& out, Hooks hooks);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    Result run(const std::vector<ScriptCommand>& script);
    // The screen check of the running scene, the missing-asset lines logged so far and the requested
    // sounds the pack lacks; the faults, none when all is well.
    std::vector<std::string> checkScreen() const;
    // One frame of exactly kStep; false when afterFrame asked to stop.
    bool step();
    // Runs one command outside a script (the explorer's input); why it could not, or empty.
    std::string perform(const ScriptCommand& c);
    // The missing-asset lines logged since the runner started.
    std::vector<std::string> missingAssets() const;
    // The script's commands run so far, in order (not the explorer's inputs).
    const std::vector<ScriptCommand>& played() const { return played_; }
    const Options& options() const { return options_; }
    void setLaunch(Launch launch) { launch_ = std::move(launch); }
    const Launch& launch() const { return launch_; }
    const Hooks& hooks() const { return hooks_; }
    xjqz_app_delegate& delegate() { return delegate_; }
    struct ExploreWatch;
    ExploreWatch& exploreWatch();
    bool watchingGrants() const { return exploreWatch_ != nullptr; }

  private:
    // An empty string when the command ran; otherwise why it could not.
    std::string execute(const ScriptCommand& c, bool& stop);
    bool steps(int frames);

    struct AssetWatch;
    // Prints the effects requested so far; with names, checks those since the last `sounds`.
    std::string listSounds(const ScriptCommand& c);
    // The requested sounds the pack lacks and the sound files logged as unplayable.
    std::vector<std::string> soundFaults() const;

    xjqz_app_delegate& delegate_;
    Options options_;
    std::ostream& out_;
    Hooks hooks_;
    bool down_ = false;
    bool inBackground_ = false;
    std::uint64_t frames_ = 0;
    std::unique_ptr<AssetWatch> assets_;
    std::unique_ptr<SoundWatch> sounds_;
    std::size_t soundsListed_ = 0;  // effects already compared by a `sounds NAME...`
    std::vector<ScriptCommand> played_;
    Launch launch_;
    std::unique_ptr<ExploreWatch> exploreWatch_;
};
