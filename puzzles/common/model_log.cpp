/*
 * Keeps one process-wide hook and one set of used keys, both guarded by the same mutex. They are
 * function-local statics, so they exist from their first use, even during static initialisation.
 */
#include "puzzles/common/model_log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace puzzles {
namespace {

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

LogHook& hookSlot() {
    static LogHook hook;
    return hook;
}

std::set<std::string, std::less<>>& onceKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

}  // namespace

LogHook setLogHook(LogHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex());
    return std::exchange(hookSlot(), std::move(hook));
}

void logLine(LogLevel level, std::string_view line) {
    // The hook is copied under the lock but called outside it, so it may log or replace itself
    // without deadlock.
    LogHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = hookSlot();
    }
    if (hook) {
        hook(level, line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool logOnceKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(hookMutex());
    return onceKeys().emplace(key).second;
}

void resetLogOnce() {
    std::lock_guard<std::mutex> lock(hookMutex());
    onceKeys().clear();
}

}  // namespace puzzles
