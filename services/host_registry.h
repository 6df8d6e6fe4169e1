// The host the bridge talks to. None is set by default, and then every host method counts as
// missing. The app sets the desktop host; tests set a recording one.
#pragma once

#include "services/host_app.h"

class HostRegistry {
  public:
    // The current host, or nullptr. Not owned.
    static HostApp* current();
    // Replaces the host (nullptr: none). Returns the previous one.
    static HostApp* set(HostApp* host);
};
