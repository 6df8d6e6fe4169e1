/*
 * Connects the core, menus, popups and puzzle screens to the desktop services through their
 * registration points. The host and the services are set first, then the player data's hooks, then
 * the screens, so whatever the later steps look up is already in place.
 */
#include "app/registration.h"

#include "core/app_services.h"
#include "core/game_data_hooks.h"
#include "menus/home_pages.h"
#include "menus/home_registration.h"
#include "popups/game_over_screens.h"
#include "puzzles/screens/puzzle_screens.h"
#include "services/backend_wiring.h"
#include "services/bridge_ad.h"
#include "services/f_b_ctrl.h"
#include "services/host_desktop.h"
#include "services/host_registry.h"
#include "services/host_services.h"
#include "services/z_x_analytics.h"

void AppRegistration::installDesktop(DesktopHost& host) {
    // Static because AppServices is given its address, which must stay valid after this call
    // returns.
    static HostServices services;
    HostRegistry::set(&host);
    AppServices::set(&services);
    trove_services::installBackendEnv();

    GameDataHooks& hooks = GameDataHooks::current();
    hooks.gotoLink = [](const std::string& url) { xjqz_bridge_ad::localfunc_gotoLink(url); };
    hooks.appVersion = [] { return xjqz_bridge_ad::localfunc_getVersion(); };
    hooks.reportLevel = [](int level) { xjqz_z_x_analytics::getInstance()->localfunc_setLevel(level); };

    registerMenus();
    HomePages::current().socialLoginOk = [](const std::string& token) {
        xjqz_f_b_ctrl::getInstance()->localfunc_fbLoginOk(token);
    };
    registerPopups();
    registerPuzzleScreens();
}
