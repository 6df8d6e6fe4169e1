// The game's calls to the host app (ads, videos, links, sharing, notifications, analytics, social
// login, device id) and the platform answers the game needs. Called on the main thread.
#pragma once

#include <string>

#include "engine/base/math.h"

class xjqz_bridge_ad {
  public:
    static void localfunc_showInterstritial(int kind, int second);
    static void localfunc_showAds();
    static void localfunc_hideAds();
    static void localfunc_gotoMore();
    static void localfunc_gotoLink(const std::string& url);
    static void localfunc_onTalkingDataReward(int coins, const std::string& reason);
    static void localfunc_onTalkingDataPurchase(int price, int count, const std::string& item);
    static void localfunc_pushNotification(int delaySeconds, const std::string& text, const std::string& tag,
                                           bool repeat);
    static void localfunc_showVideo();
    static bool localfunc_isVideoReady();
    static void localfunc_share(const std::string& title, const std::string& text, bool withImage);
    static bool localfunc_isAppInstalled(const std::string& package);
    static void localfunc_addLoading();
    static void localfunc_removeLoading();
    static void localfunc_onFacebookLogin();
    static void localfunc_showNativeAd(const eng::Rect& rect);
    static void localfunc_hideNativeAd();
    static void localfunc_fetchNativeAd();
    // True when a host is set that shows no ad views of its own, so the game draws a labelled
    // placeholder in the banner area and the native ad's rectangle.
    static bool localfunc_adsArePlaceholders();
    static std::string localfunc_getIDFV();
    static std::string localfunc_getPackageName();

    static bool localfunc_isInterstitialReady();
    static std::string localfunc_getCurrentSystem();
    static std::string localfunc_getVersion();
    static void localfunc_rate(bool, bool);
    static bool localfunc_canPushMessage();
    static bool localfunc_canShowNewRate();
    static bool localfunc_isInterstitialReadyInSdk();
    static void localfunc_clearAllMessage();
    static void localfunc_shareFriend();
    static void localfunc_jumpToNotification();
    static void localfunc_registNotification();
    static void localfunc_showGameCenter();

    // Calls a host method without arguments or result; false when the host has none.
    static bool localfunc_staticMethod(const std::string& name, const std::string& signature);

    // The store page of the host app.
    static std::string storeLink();
};
