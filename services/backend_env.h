// What the backend client needs from the rest of the app, as hooks the app fills at start-up (and
// tests fill with fakes). Which thread calls each hook is stated with it.
#pragma once

#include <functional>
#include <string>

namespace trove_services {

// One consistent copy of the social controller's id and backup permission.
struct BackendSocial {
    std::string fbId;
    bool fbBackupReady = false;
};

struct BackendEnv {
    // Reads an int setting (the "XJ_" key as the code writes it). Called on the push thread: the
    // store must take its lock.
    std::function<int(const std::string& key, int fallback)> readIntSetting;
    // Writes an int setting. Called only on the main thread (through runOnMainThread).
    std::function<void(const std::string& key, int value)> writeIntSetting;
    // The cloud-backup text of the player data (localfunc_gdcGetGameData) as one consistent
    // snapshot. Called on the push thread.
    std::function<std::string()> gameDataText;
    // fbId and fbBackupReady of xjqz_f_b_ctrl, copied together under the controller's lock. Called
    // on the push thread.
    std::function<BackendSocial()> socialState;
    // Raises an in-app event (xjqz_z_x_event_helper::localfunc_dispatchKJEvent). Called only on the
    // main thread (through runOnMainThread).
    std::function<void(const std::string& name, const std::string& data, int value)> dispatchEvent;
    // Queues work for the main thread (the Director's queue). Called on the push and worker threads.
    std::function<void(std::function<void()>)> runOnMainThread;
};

}  // namespace trove_services
