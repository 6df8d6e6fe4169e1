// A script file run against a started session: "FILE:LINE: message" on stderr and exit code 2 when
// a command cannot run or the script does not parse, 3 when a screen check fails (one line
// "FILE:LINE: PATH: fault" per fault after the message); 0 when it ends or quits.
#pragma once

#include <ostream>

#include "app/runner/app_session.h"
#include "app/runner/script_runner.h"

inline constexpr int kExitStartFailed = 1;
inline constexpr int kExitScriptFailed = 2;
inline constexpr int kExitCheckFailed = 3;

int runScriptFile(AppSession& session, ScriptRunner::Hooks hooks, std::ostream& out, std::ostream& err);
