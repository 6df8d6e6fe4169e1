// Fills the backend client's hooks with the game's own settings, player data, event bus,
// main-thread queue and social-network controller, and hands the controller's step to the frame
// tick. Call once at start-up on the main thread, before the client's init.
#pragma once

namespace trove_services {

void installBackendEnv();

}  // namespace trove_services
