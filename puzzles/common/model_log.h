// The log of the puzzle models: levelled lines to a hook. The app points the hook at the engine's
// log; unset, lines go to stderr. Callers never pass secrets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "util/text_concat.h"

namespace puzzles {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogHook = std::function<void(LogLevel, std::string_view)>;

// Replaces the hook (tests capture lines); an empty function restores stderr. Returns the old one.
LogHook setLogHook(LogHook hook);
void logLine(LogLevel level, std::string_view line);
// True the first time it is called with this key in the process (or since resetLogOnce).
bool logOnceKey(std::string_view key);
void resetLogOnce();

template <typename... Args>
void logInfo(const Args&... args) {
    logLine(LogLevel::Info, text_util::concat(args...));
}
template <typename... Args>
void logWarn(const Args&... args) {
    logLine(LogLevel::Warn, text_util::concat(args...));
}
template <typename... Args>
void logError(const Args&... args) {
    logLine(LogLevel::Error, text_util::concat(args...));
}

}  // namespace puzzles
