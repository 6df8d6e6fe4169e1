/*
 * Drops lines below a set level and passes the rest to a replaceable sink, or to standard error
 * when there is none. One mutex guards the sink, the level and the once-only keys. It stays held
 * while the sink runs, so lines do not interleave, but a sink that logs would lock it twice.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {

// The log's state is never destroyed: threads that outlive main (the backend's push thread) may
// still log while the process exits.
std::mutex& logMutex() {
    static auto* m = new std::mutex;
    return *m;
}
LogSink& sinkRef() {
    static auto* sink = new LogSink;
    return *sink;
}
LogLevel& levelRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}
std::set<std::string, std::less<>>& onceKeys() {
    static auto* keys = new std::set<std::string, std::less<>>;
    return *keys;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void logToStderr(LogLevel level, std::string_view line) {
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

void logWrite(LogLevel level, std::string_view line) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (level < levelRef()) return;
    if (sinkRef()) {
        sinkRef()(level, line);
        return;
    }
    logToStderr(level, line);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink old = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return old;
}

LogSink wrapLogSink(const std::function<LogSink(LogSink current)>& wrap) {
    std::lock_guard<std::mutex> lock(logMutex());
    // Copied, not moved, as both wrap and the caller get it. wrap runs under the lock, so it must
    // not log or set the sink.
    LogSink old = sinkRef();
    sinkRef() = wrap(old);
    return old;
}

void setLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    levelRef() = level;
}

bool logOnceKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(logMutex());
    // emplace reports true only when the key was not there yet.
    return onceKeys().emplace(key).second;
}

void resetLogOnce() {
    std::lock_guard<std::mutex> lock(logMutex());
    onceKeys().clear();
}

}  // namespace eng
