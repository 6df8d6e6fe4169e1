// The host part of the app as the game sees it: the static methods of the host class `BridgeJNI`.
// Every call returns false (or nothing) when the host has no such method; then nothing was done.
#pragma once

#include <optional>
#include <string>

class HostApp {
  public:
    virtual ~HostApp() = default;

    // Whether the host has the static method of that name.
    virtual bool hasMethod(const std::string& method) const = 0;

    // The methods without arguments or result ("()V"): "showAds", "hideAds", "gotoMore",
    // "showVideo", "showLoading", "removeLoading", "loginFacebook", "hideNative", "fetchNative".
    virtual bool callVoid(const std::string& method) = 0;
    virtual bool showInterstritial(int kind, int seconds) = 0;
    virtual bool gotoLink(const std::string& url) = 0;
    virtual bool onTalkingDataReward(int coins, const std::string& reason) = 0;
    virtual bool onTalkingDataPurchase(int price, int count, const std::string& item) = 0;
    virtual bool pushNotification(const std::string& text, int delaySeconds) = 0;
    virtual std::optional<bool> isVideoReady() = 0;
    virtual bool share(const std::string& language, int kind) = 0;
    virtual std::optional<bool> isAppInstalled(const std::string& package) = 0;
    virtual bool showNative(float x, float y, float width, float height) = 0;
    virtual std::optional<std::string> getIMEI() = 0;
    virtual std::string packageName() = 0;
    // Whether the host lays its own ad views over the game: the banner along the bottom and the
    // native ad in the rectangle it is given. A host that has none (the desktop's) leaves the game
    // to draw a labelled placeholder in those places.
    virtual bool drawsAds() const { return true; }
};
