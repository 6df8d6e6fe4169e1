// A script file run against a started session: "FILE:LINE: message" on stderr and exit code 2 when
// a command cannot run or the script does not parse, 3 when a screen check fails (one line
// "FILE:LINE: PATH: fault" per fault after the message); 0 when it ends or quits.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/runner/app_session.h"
#include "app/runner/script_runner.h"

inline constexpr int kExitStartFailed = 1;
inline constexpr int kExitScriptFailed = 2;
inline constexpr int kExitCheckFailed = 3;

// The text of a script file (a relative name is taken from the working folder); nothing, and
// `error` saying why, when it is missing, not a regular file (a folder, a pipe, a device) or larger
// than a script can be.
std::optional<std::string> readScriptFile(const std::string& file, std::string& error);

int runScriptFile(AppSession& session, ScriptRunner::Hooks hooks, std::ostream& out, std::ostream& err);
