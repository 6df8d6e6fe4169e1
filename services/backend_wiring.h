// Fills the backend client's hooks with the game's own settings, player data, event bus and
// main-thread queue. Call once at start-up, before the client's init.
#pragma once

namespace qt_services {

void installBackendEnv();

}  // namespace qt_services
