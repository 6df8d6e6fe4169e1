/*
 * Decides from counts and a pending state that the caller keeps and passes back in.
 */
#include "menus/shop_rules.h"

#include <algorithm>

#include "core/app_keys.h"
#include "frame/frame_rules.h"

namespace shop_rules {

OfferLook offerLook(int todayCount, bool videoReady) {
    // Tested first, so a loaded video does not reopen a used-up day.
    if (todayCount >= frame_rules::kDailyVideoLimit) return OfferLook::Exhausted;
    return videoReady ? OfferLook::Ready : OfferLook::Waiting;
}

std::string badgeText(int todayCount) {
    return std::to_string(std::max(0, frame_rules::kDailyVideoLimit - todayCount));
}

VideoEvent onVideoEvent(std::string_view eventName, int pending) {
    // Clears the wait even when nothing is paid, so a repeated reward event pays nothing.
    if (eventName == events::kVideoReward)
        return {pending == kPendingVideo || pending == kPendingTimedOut, 0};
    if (eventName == events::kVideoClosed) return {false, 0};
    return {false, pending};
}

int timedOut(int pending) {
    return pending == kPendingVideo ? kPendingTimedOut : pending;
}

}  // namespace shop_rules
