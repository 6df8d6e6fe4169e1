/*
 * Drives the static bridge functions and checks both what reaches the host and what comes back to
 * the game. A recording host is placed in the HostRegistry, a bridge function is called, and the
 * recorded method names and text arguments are compared with the expected ones. Other tests look
 * at the stored ads flag, which full-screen ads lower, and at the answers given when the host
 * lacks a method or no host is registered. The registry, the settings and the device language are
 * shared by the whole process, so the fixture puts the registry and the language back after each
 * test.
 */
#include "services/bridge_ad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app_keys.h"
#include "engine/platform/device_language.h"
#include "engine/platform/settings_store.h"
#include "services/host_registry.h"
#include "tests/support/platform_env.h"
#include "tests/support/recording_host.h"

namespace {

using Call = RecordingHost::Call;

// Swaps host_ into the registry for one test. HostRegistry::set returns the host that was there
// before, which old_ keeps for TearDown.
class BridgeAdTest : public ::testing::Test {
  protected:
    void SetUp() override { old_ = HostRegistry::set(&host_); }
    void TearDown() override {
        // The registry holds a plain pointer, so the earlier host must be back before host_ is
        // destroyed with the fixture.
        HostRegistry::set(old_);
        // Removes the language override that the share test sets, so later tests do not inherit
        // it.
        eng::setDeviceLanguage(std::nullopt);
    }
    // The default is true, so an entry that was never written counts as ads being shown.
    bool showAds() { return eng::settings().getBool(keys::kShowAdsStored, true); }

    testsupport::PlatformEnv env_;
    RecordingHost host_;
    HostApp* old_ = nullptr;
};

// Runs each bridge function alone and compares the complete call list, so an extra, missing or
// reordered host call fails the row as well as a wrong argument.
TEST_F(BridgeAdTest, OperationsReachTheHostWithTheirArgumentsMapped) {
    // The package name is used by the "rate" row, whose market link ends in it.
    host_.setPackageName("com.example.game");
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<Call> expected;
    };
    // Several arguments do not pass straight through. The second interstitial argument is not
    // forwarded: 0 and 99 both arrive as "30". The notification sends its text before its delay,
    // so (3600, "Come back", ...) becomes {"Come back", "3600"}, and its last two arguments do not
    // reach the host.
    const std::vector<Case> cases = {
        {"interstitial",
         [] { xjqz_bridge_ad::localfunc_showInterstritial(1, 0); },
         {{"showInterstritial", {"1", "30"}}}},
        {"interstitial kind",
         [] { xjqz_bridge_ad::localfunc_showInterstritial(2, 99); },
         {{"showInterstritial", {"2", "30"}}}},
        {"banner", [] { xjqz_bridge_ad::localfunc_showAds(); }, {{"showAds", {}}}},
        {"hide banner", [] { xjqz_bridge_ad::localfunc_hideAds(); }, {{"hideAds", {}}}},
        {"more", [] { xjqz_bridge_ad::localfunc_gotoMore(); }, {{"gotoMore", {}}}},
        {"link",
         [] { xjqz_bridge_ad::localfunc_gotoLink("https://example.com/a?b=c"); },
         {{"gotoLink", {"https://example.com/a?b=c"}}}},
        {"reward",
         [] { xjqz_bridge_ad::localfunc_onTalkingDataReward(50, "video"); },
         {{"onTalkingDataReward", {"50", "video"}}}},
        {"purchase",
         [] { xjqz_bridge_ad::localfunc_onTalkingDataPurchase(30, 2, "hint"); },
         {{"onTalkingDataPurchase", {"30", "2", "hint"}}}},
        {"notification",
         [] { xjqz_bridge_ad::localfunc_pushNotification(3600, "Come back", "puzzle_login", true); },
         {{"pushNotification", {"Come back", "3600"}}}},
        {"video", [] { xjqz_bridge_ad::localfunc_showVideo(); }, {{"showVideo", {}}}},
        {"installed",
         [] { xjqz_bridge_ad::localfunc_isAppInstalled("com.other"); },
         {{"isAppInstalled", {"com.other"}}}},
        {"loading", [] { xjqz_bridge_ad::localfunc_addLoading(); }, {{"showLoading", {}}}},
        {"loading off", [] { xjqz_bridge_ad::localfunc_removeLoading(); }, {{"removeLoading", {}}}},
        {"login", [] { xjqz_bridge_ad::localfunc_onFacebookLogin(); }, {{"loginFacebook", {}}}},
        {"native",
         [] {
             // The four fractions are exact in binary, so their text form is short and has no
             // rounding digits to compare.
             xjqz_bridge_ad::localfunc_showNativeAd({0.25f, 0.5f, 0.75f, 0.125f});
         },
         {{"showNative", {"0.25", "0.5", "0.75", "0.125"}}}},
        {"native off", [] { xjqz_bridge_ad::localfunc_hideNativeAd(); }, {{"hideNative", {}}}},
        {"native fetch", [] { xjqz_bridge_ad::localfunc_fetchNativeAd(); }, {{"fetchNative", {}}}},
        {"rate",
         [] { xjqz_bridge_ad::localfunc_rate(true, false); },
         {{"gotoLink", {"market://details?id=com.example.game"}}}},
        {"device id", [] { xjqz_bridge_ad::localfunc_getIDFV(); }, {{"getIMEI", {}}}},
        {"no-ops",
         [] {
             // These functions must leave no trace on the host, so they share one row with an
             // empty expected list.
             xjqz_bridge_ad::localfunc_clearAllMessage();
             xjqz_bridge_ad::localfunc_shareFriend();
             xjqz_bridge_ad::localfunc_jumpToNotification();
             xjqz_bridge_ad::localfunc_registNotification();
             xjqz_bridge_ad::localfunc_showGameCenter();
             xjqz_bridge_ad::localfunc_isInterstitialReady();
             xjqz_bridge_ad::localfunc_isInterstitialReadyInSdk();
             xjqz_bridge_ad::localfunc_canPushMessage();
             xjqz_bridge_ad::localfunc_canShowNewRate();
         },
         {}},
    };
    for (const Case& c : cases) {
        // host_ is shared by all rows, so the calls of the row before must be dropped first.
        host_.clearCalls();
        c.call();
        EXPECT_EQ(host_.calls(), c.expected) << c.what;
    }
}

// The title, the text and the flag given to the bridge do not appear in the host call. It carries
// a language code and a fixed "0", and a language that is neither Chinese nor English is sent as
// "en".
TEST_F(BridgeAdTest, ShareSendsOnlyTheDeviceLanguage) {
    struct Case {
        eng::Language language;
        const char* sent;
    };
    const Case cases[] = {
        {eng::Language::Chinese, "cn"}, {eng::Language::English, "en"}, {eng::Language::Other, "en"}};
    for (const Case& c : cases) {
        host_.clearCalls();
        eng::setDeviceLanguage(c.language);
        xjqz_bridge_ad::localfunc_share("title", "text", true);
        EXPECT_EQ(host_.calls(), (std::vector<Call>{{"share", {c.sent, "0"}}}))
            << static_cast<int>(c.language);
    }
}

// A full-screen ad lowers the stored flag while it is on screen, and a callback from the host
// raises it again. If the host has no such method no callback would come, so the flag must then
// stay up.
TEST_F(BridgeAdTest, FullScreenAdsHoldTheAdsFlagOnlyWhenTheHostCanShowThem) {
    struct Case {
        const char* what;
        const char* method;
        bool missing;
        std::function<void()> call;
        bool flagAfter;
    };
    const Case cases[] = {
        {"interstitial", "showInterstritial", false,
         [] { xjqz_bridge_ad::localfunc_showInterstritial(1, 0); }, false},
        {"no interstitial", "showInterstritial", true,
         [] { xjqz_bridge_ad::localfunc_showInterstritial(1, 0); }, true},
        {"video", "showVideo", false, [] { xjqz_bridge_ad::localfunc_showVideo(); }, false},
        {"no video", "showVideo", true, [] { xjqz_bridge_ad::localfunc_showVideo(); }, true},
    };
    for (const Case& c : cases) {
        // Raised again for each row, because a row whose ad can be shown leaves it lowered.
        eng::settings().setBool(keys::kShowAdsStored, true);
        // Makes the host behave as if it lacked the method, which is how the "no interstitial" and
        // "no video" rows differ from the others.
        host_.setMissing(c.method, c.missing);
        c.call();
        EXPECT_EQ(showAds(), c.flagAfter) << c.what;
        // The facade's key names the same entry.
        EXPECT_EQ(eng::settings().getBool("SHOW_ADS", !c.flagAfter), c.flagAfter) << c.what;
        // Gives the method back, so that one row's missing method does not carry over into the
        // next.
        host_.setMissing(c.method, false);
    }
}

TEST_F(BridgeAdTest, AnswersComeFromTheHostOrDefaultWhenItsMethodIsMissing) {
    host_.setVideoReady(true);
    host_.setAppInstalled(true);
    host_.setDeviceId("abc-123");
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isAppInstalled("x"));
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "abc-123");
    host_.setVideoReady(false);
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());

    // The host's own answer is set back to true, so a false below can only come from the missing
    // method and not from the host.
    host_.setVideoReady(true);
    host_.clearCalls();
    for (const char* method : {"isVideoReady", "isAppInstalled", "getIMEI"}) host_.setMissing(method);
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isAppInstalled("x"));
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "");
    // A call to a missing method is not recorded, so the empty list shows that the three answers
    // were defaults.
    EXPECT_TRUE(host_.calls().empty());
}

TEST_F(BridgeAdTest, WithoutAHostNothingIsCalledAndDefaultsAreReturned) {
    // host_ still exists but is no longer registered. Its empty call list at the end therefore
    // shows that the bridge looks the host up in the registry for these calls.
    HostRegistry::set(nullptr);
    xjqz_bridge_ad::localfunc_showAds();
    xjqz_bridge_ad::localfunc_showVideo();
    xjqz_bridge_ad::localfunc_showInterstritial(1, 0);
    xjqz_bridge_ad::localfunc_rate(false, false);
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "");
    // The video and the interstitial above must not lower the flag, since there is no host whose
    // callback could raise it again.
    EXPECT_TRUE(showAds());
    EXPECT_TRUE(host_.calls().empty());
}

// These answers are constants of the bridge. The empty call list at the end covers all of them, so
// a change that starts asking the host fails here.
TEST_F(BridgeAdTest, FixedPlatformAnswers) {
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getCurrentSystem(), "android4.1.1");
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getVersion(), "7");
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isInterstitialReady());
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isInterstitialReadyInSdk());
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_canPushMessage());
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_canShowNewRate());
    // Changes the host's video state to show that the interstitial answer does not follow it.
    host_.setVideoReady(false);
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isInterstitialReady());  // the host is not asked
    EXPECT_TRUE(host_.calls().empty());
}

}  // namespace
