/*
 * Reads the pseudo-clock and the stored time of the last interstitial, and posts the show event
 * only if the gap between them is wide enough.
 */
#include "core/ad_spacing.h"

#include <string>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/time_ctrl.h"

bool interstitialSpaced(long long nowPseudoSeconds, long long lastInterstitial) {
    // Strictly more than the spacing: after one at 100, 190 is refused and 191 passes.
    return nowPseudoSeconds - lastInterstitial > kInterstitialSpacingSeconds;
}

void askInterstitialIfSpaced() {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    if (!interstitialSpaced(now, xjqz_game_data_ctrl::getInstance()->getLastInterstitialTime())) return;
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(
        std::string(events::kShowInterstitialIfReady), "", 0);
}
