// A picture of the running scene saved under the writable folder, for the host's share.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"

class Screenshot {
  public:
    // Renders the running scene into a picture of the size (cut to whole units) and saves it as a
    // JPEG under the file name; `done` hears whether it was saved, once the file is written. A
    // saver registered in FrameScreens takes the engine's place.
    static void save(const std::string& fileName, eng::Size size, std::function<void(bool saved)> done);
};
