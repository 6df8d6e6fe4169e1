// Play-through scripts: one command a line, coordinates in design units (docs/scripts.md).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.h"

enum class ScriptOp {
    Wait,
    Tap,
    Drag,
    Down,
    Move,
    Up,
    Shot,
    Tree,
    Expect,
    Absent,
    Check,
    Event,
    Host,
    Background,
    Foreground,
    Type,
    Enter,
    Sounds,
    Quit,
    // The explorer's commands (docs/scripts.md): its checks, the puzzle switch, and the run itself.
    Settle,
    Leave,
    Intact,
    Open,
    Explore,
    Restart,
    Restarted
};

struct ScriptCommand {
    int line = 0;
    ScriptOp op = ScriptOp::Wait;
    std::vector<float> numbers;  // seconds, points, the drag's duration
    std::string word;            // shot name, event name, host callback
    std::string data;            // event data, host token, the text an expect looks for or types, the
                                 // effect names a sounds expects
};

struct ScriptError {
    int line = 0;
    std::string message;
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

// Blank lines and lines starting with '#' are skipped.
ParsedScript parseScript(std::string_view text);
// The command as a script line that parses back to it (numbers in their shortest exact form).
std::string scriptLine(const ScriptCommand& c);

// Host callbacks a script can raise.
inline constexpr const char* kHostCallbacks[] = {"video-finished", "video-cancelled", "ad-hidden",
                                                 "token",          "token-failed",    "back"};
// The default duration of a drag, in seconds.
inline constexpr float kDefaultDragSeconds = 0.25f;
// The longest wait or drag (an hour of frames), and the largest coordinate either way.
inline constexpr float kMaxScriptSeconds = 3600;
inline constexpr double kMaxScriptNumber = 1000000;
