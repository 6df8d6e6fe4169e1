// One run of the game: the folders, the desktop registrations, the seed, the backend URL, the frame
// size, the delegate's launch, and the puzzle the options ask for. Windowed and headless runs share it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/runner/run_options.h"
#include "core/app_delegate.h"

class DesktopHost;

// Stops and joins the backend client's push thread, so it is gone before the process's statics are
// destroyed. The last call of a process: the client cannot be used again.
void endBackgroundServices();

class AppSession {
  public:
    // Scripted runs take the host's video and ad callbacks from the script only, so the desktop
    // host's own timed callbacks are pushed out of reach.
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

  private:
    RunOptions options_;
    std::string writable_;
    std::unique_ptr<DesktopHost> host_;
    xjqz_app_delegate delegate_;
};
