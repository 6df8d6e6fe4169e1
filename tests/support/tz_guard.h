// Sets the process's time zone for one test and restores the previous one afterwards.
#pragma once

#include <optional>
#include <string>

class TzGuard {
  public:
    explicit TzGuard(const char* tz);
    ~TzGuard();
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

  private:
    std::optional<std::string> old_;
};
