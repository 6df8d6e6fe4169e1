// The shop's decisions as pure functions: the look of the video-offer row and when a video pays.
// A tap on the row decides as the frame's video button does (frame_rules::videoPress).
#pragma once

#include <string>
#include <string_view>

namespace shop_rules {

// Ready: a video can start now; waiting: the day still has videos but none is loaded; exhausted:
// six videos were watched today.
enum class OfferLook { Ready, Waiting, Exhausted };
OfferLook offerLook(int todayCount, bool videoReady);

// The badge's count: the videos left today (6 - count, never below 0).
std::string badgeText(int todayCount);

// The page asked the host for a video and waits for it to close.
inline constexpr int kPendingVideo = 2;
// The host did not report the end of that video within the time-out: the row takes taps again, and
// the video still pays if its end comes after all.
inline constexpr int kPendingTimedOut = 3;
inline constexpr float kPendingTimeout = 60.0f;
// The time-out's state after a wait of this page.
int timedOut(int pending);

// What an in-app event does to the page: a "vo1" pays only for the video this page asked for (also
// after the time-out); only "vo1" and the video-closed event end the wait.
struct VideoEvent {
    bool grant = false;
    int pendingAfter = 0;
    bool operator==(const VideoEvent&) const = default;
};
VideoEvent onVideoEvent(std::string_view eventName, int pending);

}  // namespace shop_rules
