// The host's callbacks into the game. The host calls them on any thread: they post the in-app
// events at once and hand every other effect to the main thread, where the next frame applies it.
#pragma once

class BridgeJNI {
  public:
    // A rewarded video ended; completed tells whether its reward was earned.
    static void OnVungleVideoFinished(bool completed);
    // An interstitial closed.
    static void OnHideAd();
    // The social login's answer; a null or empty token means no login.
    static void OnFacebookToken(const char* token);
    static void OnBackPressed();
};
