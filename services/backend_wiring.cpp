#include "services/backend_wiring.h"

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "services/backend_env.h"
#include "services/z_x_analytics.h"

namespace qt_services {

void installBackendEnv() {
    BackendEnv env;
    // The settings facade reaches the store, which takes its own lock: safe on the push thread.
    env.readIntSetting = [](const std::string& key, int fallback) {
        return xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(key, fallback);
    };
    env.writeIntSetting = [](const std::string& key, int value) {
        xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(key, value);
    };
    // The player data builds the backup text under its own lock, so the copy is consistent.
    env.gameDataText = [] { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetGameData(); };
    // No social-network controller on this platform: no social id, so no backup is sent.
    env.socialState = [] { return BackendSocial{}; };
    env.dispatchEvent = [](const std::string& name, const std::string& data, int value) {
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(name, data, value);
    };
    env.runOnMainThread = [](std::function<void()> work) {
        eng::Director::instance().runOnMainThread(std::move(work));
    };
    xjqz_z_x_analytics::getInstance()->setEnv(std::move(env));
}

}  // namespace qt_services
