// What the player data asks of the layers above the core (host bridge, backend client). The app sets them at
// start-up, tests set fakes; an unset hook does nothing.
#pragma once

#include <functional>
#include <string>

struct GameDataHooks {
    // Tells the backend client the new player level (xjqz_z_x_analytics::localfunc_setLevel).
    std::function<void(int level)> reportLevel;
    // Opens a link through the host (xjqz_bridge_ad::localfunc_gotoLink).
    std::function<void(const std::string& url)> gotoLink;
    // The host's app version (xjqz_bridge_ad::localfunc_getVersion); "7" while unset, the answer
    // of the bridge on this platform.
    std::function<std::string()> appVersion;

    // The process's hooks. Set them before other threads start; reset() between tests.
    static GameDataHooks& current();
    static void reset() { current() = GameDataHooks(); }
};
