#include "services/bridge_jni.h"

#include <string>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/time_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace {

void post(std::string_view name, const std::string& data = "") {
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(std::string(name), data, 0);
}

// The stamps that keep the return from a full-screen ad from counting as an absence. They touch
// the director, the player data and the settings, so they run on the main thread.
void stampAdClosed(bool resumeDirector) {
    eng::Director::instance().runOnMainThread([resumeDirector] {
        if (resumeDirector) eng::Director::instance().resume();
        eng::settings().setBool(keys::kShowAdsStored, true);
        const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
        xjqz_game_data_ctrl::getInstance()->setLastInterstitialTime(now);
        eng::settings().setInt(keys::kSystemOutTimesStored, now);
    });
}

}  // namespace

void BridgeJNI::OnVungleVideoFinished(bool completed) {
    eng::logInfo("video finished, completed ", completed);
    if (completed) post(events::kVideoReward);
    post(events::kVideoClosed);
    stampAdClosed(true);
}

void BridgeJNI::OnHideAd() {
    eng::logInfo("interstitial closed");
    post(events::kInterstitialClosed);
    stampAdClosed(false);
}

void BridgeJNI::OnFacebookToken(const char* token) {
    // The token is a secret: it travels as the event's data and is never logged.
    if (token && *token)
        post(events::kSocialToken, token);
    else
        post(events::kSocialNoToken);
}

void BridgeJNI::OnBackPressed() {}
