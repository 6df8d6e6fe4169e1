/*
 * Forwards game requests to the current host app, looking the host up again on each call because
 * none may be set. Most calls first ask whether the host has the named method; without it they do
 * nothing or return a fallback such as false or an empty string. Calls without arguments share one
 * helper that invokes by name, while the others use typed host methods. Starting an interstitial
 * or a video also clears the stored show-ads flag, which the host's closing callback sets again. A
 * few answers are fixed constants that involve no host.
 */
#include "services/bridge_ad.h"

#include "core/app_keys.h"
#include "engine/platform/device_language.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "services/host_registry.h"

namespace {

constexpr const char* kAdTag = "adTest: ";
constexpr const char* kStorePrefix = "market://details?id=";

// The host when it has the method, else nullptr.
HostApp* hostWith(const std::string& method) {
    HostApp* host = HostRegistry::current();
    return host && host->hasMethod(method) ? host : nullptr;
}

}  // namespace

// Looks the host up by name alone; the signature is only logged. False means that there is no host
// or no such method, otherwise the result is the host's own.
bool xjqz_bridge_ad::localfunc_staticMethod(const std::string& name, const std::string& signature) {
    HostApp* host = hostWith(name);
    eng::logDebug(kAdTag, "xjqz_bridge_ad::localfunc_staticMethod ", name, "   ", signature);
    if (!host) {
        eng::logDebug(kAdTag, "xjqz_bridge_ad::localfunc_staticMethod exceptionClear.");
        eng::logInfo("no methods");
        return false;
    }
    return host->callVoid(name);
}

// The second argument is ignored: the host gets 30 whatever the caller passes.
void xjqz_bridge_ad::localfunc_showInterstritial(int kind, int) {
    eng::logInfo("localfunc_showInterstritial --- prepare");
    HostApp* host = hostWith("showInterstritial");
    if (!host) {
        eng::logInfo("localfunc_showInterstritial --- no method");
        return;
    }
    eng::logInfo("localfunc_showInterstritial --- has method");
    // Cleared only once the method is known to exist, since the flag comes back through
    // BridgeJNI::OnHideAd, which needs an ad that was really shown.
    eng::settings().setBool(keys::kShowAdsStored, false);
    host->showInterstritial(kind, 30);
}

void xjqz_bridge_ad::localfunc_showAds() {
    localfunc_staticMethod("showAds", "()V");
}

void xjqz_bridge_ad::localfunc_hideAds() {
    localfunc_staticMethod("hideAds", "()V");
}

void xjqz_bridge_ad::localfunc_gotoMore() {
    localfunc_staticMethod("gotoMore", "()V");
}

void xjqz_bridge_ad::localfunc_gotoLink(const std::string& url) {
    if (HostApp* host = hostWith("gotoLink")) host->gotoLink(url);
}

void xjqz_bridge_ad::localfunc_onTalkingDataReward(int coins, const std::string& reason) {
    if (HostApp* host = hostWith("onTalkingDataReward")) host->onTalkingDataReward(coins, reason);
}

void xjqz_bridge_ad::localfunc_onTalkingDataPurchase(int price, int count, const std::string& item) {
    if (HostApp* host = hostWith("onTalkingDataPurchase")) host->onTalkingDataPurchase(price, count, item);
}

// The host takes the text first and the delay second, the reverse of this signature. The tag and
// the repeat flag are not passed on.
void xjqz_bridge_ad::localfunc_pushNotification(int delaySeconds, const std::string& text, const std::string&,
                                                bool) {
    if (HostApp* host = hostWith("pushNotification")) host->pushNotification(text, delaySeconds);
}

void xjqz_bridge_ad::localfunc_showVideo() {
    // Only a video that can start holds the ads back; with no video method "SHOW_ADS" would stay
    // false until a callback that never comes.
    if (hostWith("showVideo")) eng::settings().setBool(keys::kShowAdsStored, false);
    // Looks the method up a second time, so a host without it still leaves the "no methods" log
    // line.
    localfunc_staticMethod("showVideo", "()V");
}

// The host's answer is optional; no host, no method and no answer all count as not ready.
bool xjqz_bridge_ad::localfunc_isVideoReady() {
    HostApp* host = hostWith("isVideoReady");
    return host && host->isVideoReady().value_or(false);
}

// Title, text and image flag are dropped. The host receives only a language code, "cn" for a
// Chinese device and "en" for any other.
void xjqz_bridge_ad::localfunc_share(const std::string&, const std::string&, bool) {
    if (HostApp* host = hostWith("share"))
        host->share(eng::deviceLanguage() == eng::Language::Chinese ? "cn" : "en", 0);
}

bool xjqz_bridge_ad::localfunc_isAppInstalled(const std::string& package) {
    HostApp* host = hostWith("isAppInstalled");
    return host && host->isAppInstalled(package).value_or(false);
}

void xjqz_bridge_ad::localfunc_addLoading() {
    localfunc_staticMethod("showLoading", "()V");
}

void xjqz_bridge_ad::localfunc_removeLoading() {
    localfunc_staticMethod("removeLoading", "()V");
}

void xjqz_bridge_ad::localfunc_onFacebookLogin() {
    localfunc_staticMethod("loginFacebook", "()V");
}

// The rectangle goes over as four separate numbers, origin first and then size, with no conversion
// of units here.
void xjqz_bridge_ad::localfunc_showNativeAd(const eng::Rect& rect) {
    HostApp* host = hostWith("showNative");
    if (!host) {
        eng::logInfo("No method");
        return;
    }
    eng::logInfo("start method");
    host->showNative(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void xjqz_bridge_ad::localfunc_hideNativeAd() {
    HostApp* host = hostWith("hideNative");
    if (!host) {
        eng::logInfo("No method");
        return;
    }
    eng::logInfo("start method");
    host->callVoid("hideNative");
}

// Asks the host directly instead of testing for a method. With no host the answer is false, so no
// placeholders are drawn then.
bool xjqz_bridge_ad::localfunc_adsArePlaceholders() {
    const HostApp* host = HostRegistry::current();
    return host && !host->drawsAds();
}

void xjqz_bridge_ad::localfunc_fetchNativeAd() {
    HostApp* host = hostWith("fetchNative");
    if (!host) {
        eng::logInfo("No method");
        return;
    }
    eng::logInfo("start method");
    host->callVoid("fetchNative");
}

// The id comes from the host's "getIMEI" method; an absent host, method or value gives an empty
// string.
std::string xjqz_bridge_ad::localfunc_getIDFV() {
    HostApp* host = hostWith("getIMEI");
    return host ? host->getIMEI().value_or("") : "";
}

std::string xjqz_bridge_ad::localfunc_getPackageName() {
    HostApp* host = HostRegistry::current();
    return host ? host->packageName() : "";
}

// A constant, so it tells nothing about a loaded ad; showing one still depends on the host having
// the method.
bool xjqz_bridge_ad::localfunc_isInterstitialReady() {
    return true;
}

std::string xjqz_bridge_ad::localfunc_getCurrentSystem() {
    return "android4.1.1";
}

std::string xjqz_bridge_ad::localfunc_getVersion() {
    return "7";
}

// Both flags are ignored: rating opens the store page through gotoLink, so it does nothing on a
// host without that method.
void xjqz_bridge_ad::localfunc_rate(bool, bool) {
    localfunc_gotoLink(storeLink());
}

bool xjqz_bridge_ad::localfunc_canPushMessage() {
    return true;
}

bool xjqz_bridge_ad::localfunc_canShowNewRate() {
    return false;
}

bool xjqz_bridge_ad::localfunc_isInterstitialReadyInSdk() {
    eng::logInfo("localfunc_isInterstitialReadyInSdk true");
    return true;
}

// These five do nothing here, so callers can use them without a platform check.
void xjqz_bridge_ad::localfunc_clearAllMessage() {}
void xjqz_bridge_ad::localfunc_shareFriend() {}
void xjqz_bridge_ad::localfunc_jumpToNotification() {}
void xjqz_bridge_ad::localfunc_registNotification() {}
void xjqz_bridge_ad::localfunc_showGameCenter() {}

std::string xjqz_bridge_ad::storeLink() {
    return kStorePrefix + localfunc_getPackageName();
}
