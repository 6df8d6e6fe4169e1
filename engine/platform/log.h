// Engine log: levelled lines to a replaceable sink. Callers never pass secrets (tokens, device ids).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "util/text_concat.h"

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Writes one line through the current sink (stderr by default). Thread-safe.
void logWrite(LogLevel level, std::string_view line);
// The default sink: "[level] line" on standard error. A sink may call it; a sink must not log.
void logToStderr(LogLevel level, std::string_view line);
// Replaces the sink (tests capture lines); an empty function restores stderr. Returns the old sink.
LogSink setLogSink(LogSink sink);
// Replaces the sink, at once, with one that `wrap` makes from the current one (a sink that watches the
// lines and passes them on; an empty current sink means standard error). Returns the old sink.
LogSink wrapLogSink(const std::function<LogSink(LogSink current)>& wrap);
// Lines below this level are dropped.
void setLogLevel(LogLevel level);
// True the first time it is called with this key in the process (or since resetLogOnce).
bool logOnceKey(std::string_view key);
void resetLogOnce();

template <typename... Args>
void logDebug(const Args&... args) {
    logWrite(LogLevel::Debug, text_util::concat(args...));
}
template <typename... Args>
void logInfo(const Args&... args) {
    logWrite(LogLevel::Info, text_util::concat(args...));
}
template <typename... Args>
void logWarn(const Args&... args) {
    logWrite(LogLevel::Warn, text_util::concat(args...));
}
// A line about an asset the pack lacks (an image, sheet, frame, editor file or sound that cannot be
// read) starts with this, so a run can be made to fail on any.
inline constexpr std::string_view kMissingAssetPrefix = "missing asset: ";
template <typename... Args>
void logMissingAsset(const Args&... args) {
    logWrite(LogLevel::Warn, text_util::concat(kMissingAssetPrefix, args...));
}

template <typename... Args>
void logError(const Args&... args) {
    logWrite(LogLevel::Error, text_util::concat(args...));
}

}  // namespace eng
