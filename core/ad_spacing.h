// When a screen may ask the host for an interstitial: more than 90 pseudo-seconds after the last
// one. Every screen that asks (the puzzle frame, the home, the level and difficulty screens) decides
// it here.
#pragma once

inline constexpr int kInterstitialSpacingSeconds = 90;

// In 64 bits: the stored last time comes from outside and can lie anywhere in the int range.
bool interstitialSpaced(long long nowPseudoSeconds, long long lastInterstitial);

// Posts "si3" (show an interstitial if one is ready) when the stored last interstitial lies far
// enough before the pseudo-clock's now.
void askInterstitialIfSpaced();
