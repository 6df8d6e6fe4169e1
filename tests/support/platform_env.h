// Test environment of the engine platform: the asset root at the built sample pack, the writable
// directory at a fresh temporary folder, a fresh settings store, a manual clock and a seeded random
// source. Restores the process state when it goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/clock.h"

namespace testsupport {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends with '/'.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class PlatformEnv {
  public:
    // now: the manual clock's Unix time (2026-03-10 12:00:00 UTC by default).
    explicit PlatformEnv(std::int64_t now = 1773144000);
    ~PlatformEnv();
    PlatformEnv(const PlatformEnv&) = delete;
    PlatformEnv& operator=(const PlatformEnv&) = delete;

    const std::string& writableDir() const { return dir_.path(); }
    eng::ManualClock& clock() { return clock_; }
    // Forgets the settings store in memory; the next use reloads it from the writable folder,
    // as a new start of the app would.
    void restartSettings();

  private:
    TempDir dir_;
    eng::ManualClock clock_;
    eng::Clock* previousClock_ = nullptr;
};

// The same as a GoogleTest fixture.
class PlatformTest : public ::testing::Test {
  protected:
    PlatformEnv env;
};

}  // namespace testsupport
