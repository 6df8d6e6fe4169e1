#include "services/backend_wiring.h"

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/global_timer.h"
#include "engine/base/director.h"
#include "services/backend_env.h"
#include "services/f_b_ctrl.h"
#include "services/z_x_analytics.h"

namespace trove_services {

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
    // The controller exists before the push thread starts; the thread copies its id and backup
    // permission under the controller's lock.
    xjqz_f_b_ctrl* social = xjqz_f_b_ctrl::getInstance();
    env.socialState = [social] { return social->socialState(); };
    env.dispatchEvent = [](const std::string& name, const std::string& data, int value) {
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(name, data, value);
    };
    env.runOnMainThread = [](std::function<void()> work) {
        eng::Director::instance().runOnMainThread(std::move(work));
    };
    xjqz_z_x_analytics::getInstance()->setEnv(std::move(env));
    xjqz_global_timer::setSocialStep([social](float dt) { social->update(dt); });
}

}  // namespace trove_services
