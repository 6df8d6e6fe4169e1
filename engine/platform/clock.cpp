/*
 * Converts between Unix seconds and local calendar fields in the process's time zone, and hands
 * out a replaceable clock, with the system one used while the pointer is null.
 */
#include "engine/platform/clock.h"

#include <atomic>
#include <ctime>

namespace eng {
namespace {

SystemClock& systemClock() {
    static SystemClock c;
    return c;
}
std::atomic<Clock*>& current() {
    static std::atomic<Clock*> c{nullptr};
    return c;
}

}  // namespace

LocalTime Clock::toLocal(std::int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime out;
    // The C fields count years from 1900 and months from 0; weekday stays as it is, with 0 for
    // Sunday.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    return out;
}

std::int64_t Clock::fromLocal(const LocalTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // Lets mktime decide whether daylight saving applies. It also normalises out-of-range fields,
    // so January 32 becomes February 1.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t SystemClock::nowSeconds() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

Clock& clock() {
    Clock* c = current().load();
    return c ? *c : systemClock();
}

Clock* setClock(Clock* clock) {
    return current().exchange(clock);
}

}  // namespace eng
