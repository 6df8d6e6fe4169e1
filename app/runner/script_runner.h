// Runs a parsed script against the director: every frame is a step of exactly 1/60 s, so a script
// replays identically. Touches use one finger; `tap` and `drag` step frames between their phases.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/script.h"

class xjqz_app_delegate;

class ScriptRunner {
  public:
    static constexpr float kStep = 1.0f / 60;

    struct Hooks {
        // Writes the running scene as a PNG; false with a reason when it cannot.
        std::function<bool(const std::string& path, std::string* error)> shot;
        // Called after every frame (a window presents and pumps its events there). Returning false
        // ends the run as a quit.
        std::function<bool()> afterFrame;
    };
    struct Result {
        bool ok = true;
        int line = 0;
        std::string message;
        std::uint64_t frames = 0;
    };

    ScriptRunner(xjqz_app_delegate& delegate, std::string shotsDir, std::ostream& out, Hooks hooks);
    Result run(const std::vector<ScriptCommand>& script);
    // One frame of exactly kStep; false when afterFrame asked to stop.
    bool step();

  private:
    // An empty string when the command ran; otherwise why it could not.
    std::string execute(const ScriptCommand& c, bool& stop);
    bool steps(int frames);

    xjqz_app_delegate& delegate_;
    std::string shotsDir_;
    std::ostream& out_;
    Hooks hooks_;
    bool down_ = false;
    bool inBackground_ = false;
    std::uint64_t frames_ = 0;
};
