// Wall clock of the engine: Unix seconds and local broken-down time, replaceable by tests.
#pragma once

#include <cstdint>

namespace eng {

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 Sunday .. 6 Saturday
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowSeconds() const = 0;
    // Local time of a Unix time in the process's time zone (TZ).
    virtual LocalTime toLocal(std::int64_t unixSeconds) const;
    // Unix time of a local date and time (mktime semantics: fields may overflow, DST resolved).
    virtual std::int64_t fromLocal(const LocalTime& local) const;
    LocalTime localNow() const { return toLocal(nowSeconds()); }
};

class SystemClock final : public Clock {
  public:
    std::int64_t nowSeconds() const override;
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t now = 0) : now_(now) {}
    std::int64_t nowSeconds() const override { return now_; }
    void set(std::int64_t now) { now_ = now; }
    void advance(std::int64_t seconds) { now_ += seconds; }

  private:
    std::int64_t now_;
};

// The clock every caller uses; the system clock unless replaced. Not owned.
Clock& clock();
// Replaces the clock (nullptr restores the system clock). Returns the previous one.
Clock* setClock(Clock* clock);

}  // namespace eng
