/*
 * Forwards the start-up's calls to the static bridge and to the backend client, and adds no checks
 * or state of its own.
 */
#include "services/host_services.h"

#include "services/bridge_ad.h"
#include "services/z_x_analytics.h"

std::string HostServices::deviceId() {
    return xjqz_bridge_ad::localfunc_getIDFV();
}

std::string HostServices::currentSystem() {
    return xjqz_bridge_ad::localfunc_getCurrentSystem();
}

// Starts the client's push thread. The client ignores a second call with a warning, so the values
// of the first call stay.
void HostServices::initBackend(const std::string& uid, const std::string& game, int os,
                               const std::string& version, int level) {
    xjqz_z_x_analytics::getInstance()->init(uid, game, os, version, level);
}

void HostServices::showBanner() {
    xjqz_bridge_ad::localfunc_showAds();
}

void HostServices::clearNotifications() {
    xjqz_bridge_ad::localfunc_clearAllMessage();
}

bool HostServices::canPushMessage() {
    return xjqz_bridge_ad::localfunc_canPushMessage();
}

void HostServices::pushNotification(int delaySeconds, const std::string& text, const std::string& tag,
                                    bool repeat) {
    xjqz_bridge_ad::localfunc_pushNotification(delaySeconds, text, tag, repeat);
}

// Banks the online seconds so far. onlineTimeToForeground must follow on return, since it restarts
// the count and so leaves out the time away.
void HostServices::onlineTimeToBackground() {
    xjqz_z_x_analytics::getInstance()->localfunc_onEnterBackground();
}

void HostServices::onlineTimeToForeground() {
    xjqz_z_x_analytics::getInstance()->localfunc_onEnterForeground();
}
