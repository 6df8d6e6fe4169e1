/*
 * Counts running pieces of work under one mutex and wakes waiters through a condition variable, so
 * begin(), end() and waitIdle() may run on different threads.
 */
#include "engine/platform/background_work.h"

#include <condition_variable>
#include <mutex>

namespace eng {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::condition_variable& idle() {
    static std::condition_variable c;
    return c;
}
int count = 0;

}  // namespace

void BackgroundWork::begin() {
    std::lock_guard<std::mutex> guard(lock());
    ++count;
}

void BackgroundWork::end() {
    {
        std::lock_guard<std::mutex> guard(lock());
        if (count > 0) --count;
    }
    // Waiters recheck the count themselves, so waking them while other work still runs is
    // harmless.
    idle().notify_all();
}

int BackgroundWork::running() {
    std::lock_guard<std::mutex> guard(lock());
    return count;
}

bool BackgroundWork::waitIdle(std::chrono::milliseconds maxWait) {
    std::unique_lock<std::mutex> guard(lock());
    return idle().wait_for(guard, maxWait, [] { return count == 0; });
}

}  // namespace eng
