// One run of the game: the folders, the desktop registrations, the seed, the backend URL, the frame
// size, the delegate's launch, and the puzzle the options ask for. Windowed and headless runs share it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/runner/run_options.h"
#include "core/app_delegate.h"
#include "engine/platform/clock.h"

class DesktopHost;

// The game clock of a run that starts at a given time: a scripted run's advances 1/60 s with every
// frame (frameDone), so its dates and clock-seeded draws repeat; a windowed run's with the wall clock.
class RunClock final : public eng::Clock {
  public:
    RunClock(std::int64_t start, bool stepped);
    std::int64_t nowSeconds() const override;
    void frameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }

  private:
    std::int64_t start_;
    bool stepped_;
    std::chrono::steady_clock::time_point wallStart_;
    std::atomic<std::uint64_t> frames_{0};
};

// Stops and joins the backend client's push thread, so it is gone before the process's statics are
// destroyed. The last call of a process: the client cannot be used again.
void endBackgroundServices();

class AppSession {
  public:
    // Scripted runs take the host's video and ad callbacks from the script only, so the desktop
    // host's own timed callbacks are pushed out of reach; a --seed seeds the host's device id too,
    // so a repeated run writes the same player files. The folder and file options are made
    // absolute against the working folder here.
    explicit AppSession(RunOptions options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Everything up to the first scene; the director's frame size must be set before. False with a
    // message when the run cannot start.
    bool start(std::string* error);
    xjqz_app_delegate& delegate() { return delegate_; }
    const RunOptions& options() const { return options_; }
    const std::string& writableDir() const { return writable_; }
    // Called after every frame of a scripted run: the run's clock advances by one frame.
    void frameDone() {
        if (clock_) clock_->frameDone();
    }

  private:
    RunOptions options_;
    std::string writable_;
    std::unique_ptr<DesktopHost> host_;
    // Scripted runs and runs with --now; the system clock otherwise. Going (after the director's
    // scenes), it puts the clock that was there back.
    struct ClockRelease {
        eng::Clock* previous;  // value-initialised by the pointer: none
        void operator()(RunClock* clock) const;
    };
    std::unique_ptr<RunClock, ClockRelease> clock_;
    xjqz_app_delegate delegate_;
};
