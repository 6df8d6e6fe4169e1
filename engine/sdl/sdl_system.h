// The SDL libraries a process uses: SDL itself (video only with a window), SDL_image and SDL_ttf.
// One instance for the process's lifetime; audio opens apart so a machine without sound still runs.
#pragma once

#include <string>

namespace eng::sdl {

class SdlSystem {
  public:
    // With `video` false nothing needs a display (offscreen rendering into surfaces).
    explicit SdlSystem(bool video);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    bool video_ = false;
    std::string error_;
};

}  // namespace eng::sdl
