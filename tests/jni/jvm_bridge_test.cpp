// The bridge over JNI against a real Java VM: the game's shared library is loaded by Java code as a
// host app loads it, every operation reaches the test's host class `BridgeJNI` with its arguments,
// missing classes and methods and a throwing host give the defaults, and the four natives called on
// Java threads have their effects on the main thread.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/time_ctrl.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/platform/device_language.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "jni/jni_host.h"
#include "services/bridge_ad.h"
#include "services/host_registry.h"
#include "tests/support/platform_env.h"

namespace {

JavaVM* gVm = nullptr;

// The VM of the whole test program (a process has at most one), with the test classes on its class
// path and the game's library loaded by Java.
class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The options only point at this text, so it has to live until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + TROVE_TEST_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        // An option the VM does not know makes the creation fail instead of being skipped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // The thread that creates the VM is attached to it, so tests running on this thread can
        // call JNI without attaching first.
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        jclass host = env->FindClass(TROVE_HOST_CLASS);
        ASSERT_NE(host, nullptr) << "the test's host class is not on the class path";
        // Loading through Java binds the library to the host class's loader, where the VM looks
        // for the natives, and runs its JNI_OnLoad.
        jmethodID load = env->GetStaticMethodID(host, "load", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(TROVE_JNI_LIBRARY);
        env->CallStaticVoidMethod(host, load, path);
        // A Java exception does not unwind C++ code. It stays pending until it is looked for, and
        // most JNI calls are not allowed meanwhile.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            FAIL() << "System.load of the game's library failed";
        }
        // The VM frees local references by itself only on return to Java, which this thread does
        // not do, so they are deleted by hand.
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(host);
    }
};

// Initialised for its effect alone: the environment is registered before main runs the tests.
// GoogleTest takes ownership and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// GetEnv gives an environment only to an attached thread and null to others, so this is meant for
// the thread that created the VM.
JNIEnv* mainEnv() {
    JNIEnv* env = nullptr;
    gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    return env;
}

// Listens for five events and keeps a copy of each in the caller's vector, so their data can be
// read after the dispatch. The vector has to outlive the recorder.
class Recorder : public xjqz_z_x_event {
  public:
    explicit Recorder(std::vector<localstc_k_j_event>* seen) : seen_(seen) {
        for (std::string_view name : {events::kVideoReward, events::kVideoClosed, events::kInterstitialClosed,
                                      events::kSocialToken, events::kSocialNoToken})
            localfunc_addKJandler(std::string(name), 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { seen_->push_back(event); }

  private:
    std::vector<localstc_k_j_event>* seen_;
};

class JvmBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(gVm, nullptr);
        // The host that JNI_OnLoad installed. Some tests put their own JniHost in its place, so it
        // is kept here for TearDown to restore.
        jniHost_ = HostRegistry::current();
        ASSERT_NE(jniHost_, nullptr) << "JNI_OnLoad did not install the JNI host";
        xjqz_z_x_event_helper::resetForTests();
        // Log lines can come from other threads, such as the worker that calls the bridge, so the
        // list is filled and searched under a mutex.
        previousSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
        eng::setLogLevel(eng::LogLevel::Debug);
        env_ = mainEnv();
        // A local reference, valid on this thread only and deleted in TearDown. Code on another
        // thread has to go through the bridge instead.
        host_ = env_->FindClass(TROVE_HOST_CLASS);
        // One VM serves all the tests, so the host's static fields and its record of calls outlast
        // a test and are reset here.
        setBool("videoReady", false);
        setBool("appInstalled", false);
        setBool("throwNext", false);
        takeCalls();
    }
    void TearDown() override {
        // A test's own JniHost lives on its stack and is gone by now, so the registry must not go
        // on pointing at it.
        HostRegistry::set(jniHost_);
        EXPECT_FALSE(env_->ExceptionCheck()) << "a Java exception was left pending";
        env_->DeleteLocalRef(host_);
        // The sink captures this fixture, which is about to be destroyed.
        eng::setLogSink(previousSink_);
        eng::setLogLevel(eng::LogLevel::Info);
        xjqz_z_x_event_helper::resetForTests();
    }

    void setBool(const char* field, bool value) {
        env_->SetStaticBooleanField(host_, env_->GetStaticFieldID(host_, field, "Z"),
                                    value ? JNI_TRUE : JNI_FALSE);
    }
    void setDeviceId(const std::string& id) {
        // NewStringUTF expects modified UTF-8, which writes NUL and characters outside the basic
        // plane differently, so the text goes through jni_text.
        jstring text = jni_text::toJava(env_, id);
        env_->SetStaticObjectField(host_, env_->GetStaticFieldID(host_, "deviceId", "Ljava/lang/String;"),
                                   text);
        env_->DeleteLocalRef(text);
    }
    // The host's record of the calls since the last take, one a line.
    std::string takeCalls() {
        jmethodID take = env_->GetStaticMethodID(host_, "takeCalls", "()Ljava/lang/String;");
        auto calls = static_cast<jstring>(env_->CallStaticObjectMethod(host_, take));
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            ADD_FAILURE() << "takeCalls threw";
            return "";
        }
        std::string text = jni_text::fromJava(env_, calls);
        env_->DeleteLocalRef(calls);
        return text;
    }
    bool logged(std::string_view part) {
        std::lock_guard lock(logMutex_);
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // One frame on the main thread: the director's step first, then the waiting events. The test
    // of the natives calls it to let work left by Java threads take effect.
    void frame() {
        eng::Director::instance().step(1.0f / 60);
        xjqz_z_x_event_helper::getInstance()->update();
    }

    testsupport::PlatformEnv platform_;
    HostApp* jniHost_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass host_ = nullptr;
    eng::LogSink previousSink_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(JvmBridgeTest, EveryOperationReachesTheHostMethodWithItsArguments) {
    struct Case {
        const char* what;
        void (*call)();
        const char* host;
    };
    // The expected texts are what the host records, which is not always what the caller passed.
    // The 0 of the interstitial is recorded as 30, the notification's tag and flag do not appear,
    // and share shows a language and 0 in place of title and text.
    const Case cases[] = {
        {"interstitial", [] { xjqz_bridge_ad::localfunc_showInterstritial(1, 0); }, "showInterstritial 1 30"},
        {"banner", [] { xjqz_bridge_ad::localfunc_showAds(); }, "showAds"},
        {"banner off", [] { xjqz_bridge_ad::localfunc_hideAds(); }, "hideAds"},
        {"more games", [] { xjqz_bridge_ad::localfunc_gotoMore(); }, "gotoMore"},
        {"link", [] { xjqz_bridge_ad::localfunc_gotoLink("https://example.org/a?b=c"); },
         "gotoLink https://example.org/a?b=c"},
        {"reward record", [] { xjqz_bridge_ad::localfunc_onTalkingDataReward(50, "video"); },
         "onTalkingDataReward 50 video"},
        {"purchase record", [] { xjqz_bridge_ad::localfunc_onTalkingDataPurchase(100, 2, "hint"); },
         "onTalkingDataPurchase 100 2 hint"},
        {"notification", [] { xjqz_bridge_ad::localfunc_pushNotification(3600, "Come back!", "tag", true); },
         "pushNotification Come back! 3600"},
        {"video", [] { xjqz_bridge_ad::localfunc_showVideo(); }, "showVideo"},
        {"share", [] { xjqz_bridge_ad::localfunc_share("title", "text", true); }, "share en 0"},
        {"installed", [] { xjqz_bridge_ad::localfunc_isAppInstalled("com.other.app"); },
         "isAppInstalled com.other.app"},
        {"loading", [] { xjqz_bridge_ad::localfunc_addLoading(); }, "showLoading"},
        {"loading off", [] { xjqz_bridge_ad::localfunc_removeLoading(); }, "removeLoading"},
        {"social login", [] { xjqz_bridge_ad::localfunc_onFacebookLogin(); }, "loginFacebook"},
        {"native ad",
         [] {
             // These four values have an exact float form, so Java prints them without rounding; a
             // whole number gets ".0".
             xjqz_bridge_ad::localfunc_showNativeAd(eng::Rect{{1.5f, 2}, {300, 250.25f}});
         },
         "showNative 1.5 2.0 300.0 250.25"},
        {"native ad off", [] { xjqz_bridge_ad::localfunc_hideNativeAd(); }, "hideNative"},
        {"next native ad", [] { xjqz_bridge_ad::localfunc_fetchNativeAd(); }, "fetchNative"},
        {"device id", [] { xjqz_bridge_ad::localfunc_getIDFV(); }, "getIMEI"},
        {"video ready", [] { xjqz_bridge_ad::localfunc_isVideoReady(); }, "isVideoReady"},
    };
    for (const Case& c : cases) {
        // takeCalls empties the record, so the comparison also proves that the host was called
        // exactly once. The ending in brackets tells the calling thread.
        c.call();
        EXPECT_EQ(takeCalls(), std::string(c.host) + " [main]") << c.what;
    }
}

TEST_F(JvmBridgeTest, ResultsComeBackAsTheHostGaveThem) {
    // The answers are read as false and then as true, so a fixed default would fail one of the
    // checks.
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    setBool("videoReady", true);
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isAppInstalled("x"));
    setBool("appInstalled", true);
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isAppInstalled("x"));
    // Texts both ways keep every character, also outside the basic plane and NUL bytes.
    const std::string id = std::string("d\xC3\xA9vice-\xF0\x9F\x8E\xB2-") + '\0' + "end";
    // The NUL is added as a character of its own, since a string built from a literal would end at
    // it.
    setDeviceId(id);
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), id);
    const std::string url = "https://example.org/?q=\xE6\x97\xA5\xF0\x9F\x8E\xB2";
    xjqz_bridge_ad::localfunc_gotoLink(url);
    takeCalls();
    xjqz_bridge_ad::localfunc_onTalkingDataReward(5, "\xF0\x9F\x8E\xB2");
    EXPECT_EQ(takeCalls(), "onTalkingDataReward 5 \xF0\x9F\x8E\xB2 [main]");
    EXPECT_EQ(jniHost_->packageName(), TROVE_APP_PACKAGE);
}

TEST_F(JvmBridgeTest, ShareSendsTheDeviceLanguage) {
    eng::setDeviceLanguage(eng::Language::Chinese);
    xjqz_bridge_ad::localfunc_share("", "", false);
    eng::setDeviceLanguage(eng::Language::English);
    xjqz_bridge_ad::localfunc_share("", "", false);
    EXPECT_EQ(takeCalls(), "share cn 0 [main]\nshare en 0 [main]");
}

TEST_F(JvmBridgeTest, FullScreenAdsHoldTheCurtainBack) {
    eng::settings().setBool(keys::kShowAdsStored, true);
    xjqz_bridge_ad::localfunc_showInterstritial(1, 0);
    // The default passed here is the opposite of the expected value, so a missing key fails the
    // check too.
    EXPECT_FALSE(eng::settings().getBool(keys::kShowAdsStored, true));
    eng::settings().setBool(keys::kShowAdsStored, true);
    xjqz_bridge_ad::localfunc_showVideo();
    EXPECT_FALSE(eng::settings().getBool(keys::kShowAdsStored, true));
}

TEST_F(JvmBridgeTest, AMissingHostClassGivesEveryDefault) {
    JniHost missing(gVm, nullptr, "com/quibbletrove/nowhere/BridgeJNI", "pkg");
    HostRegistry::set(&missing);
    eng::settings().setBool(keys::kShowAdsStored, true);
    xjqz_bridge_ad::localfunc_showInterstritial(1, 0);
    // An ad that could not be shown must leave the flag set, unlike in the test before.
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isAppInstalled("x"));
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "");
    xjqz_bridge_ad::localfunc_showAds();
    xjqz_bridge_ad::localfunc_gotoLink("https://example.org");
    EXPECT_TRUE(logged("Classloader failed to find class of com/quibbletrove/nowhere/BridgeJNI"));
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JvmBridgeTest, MissingMethodsAndOtherSignaturesGiveTheirDefaults) {
    std::string partial = TROVE_HOST_CLASS;
    // Keeps the package and swaps the class name: "a/b/Host" becomes "a/b/PartialHost".
    partial = partial.substr(0, partial.rfind('/') + 1) + "PartialHost";
    JniHost host(gVm, nullptr, partial, "pkg");
    HostRegistry::set(&host);
    EXPECT_TRUE(host.hasMethod("showAds"));
    xjqz_bridge_ad::localfunc_showAds();
    jclass cls = env_->FindClass(partial.c_str());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(env_->GetStaticIntField(cls, env_->GetStaticFieldID(cls, "shown", "I")), 1);
    env_->DeleteLocalRef(cls);
    // isVideoReady exists with "()I", not the "()Z" the game asks for.
    EXPECT_FALSE(host.hasMethod("isVideoReady"));
    // A different result type makes the lookup fail, since JNI finds a method by its name and full
    // signature.
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "");
    xjqz_bridge_ad::localfunc_showNativeAd(eng::Rect{{0, 0}, {1, 1}});
    EXPECT_TRUE(logged("No method"));
    xjqz_bridge_ad::localfunc_hideAds();
    EXPECT_TRUE(logged("xjqz_bridge_ad::localfunc_staticMethod exceptionClear."));
    // A name the game never calls is no method at all.
    EXPECT_FALSE(host.hasMethod("exit"));
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JvmBridgeTest, AThrowingHostMethodIsClearedLoggedAndGivesTheDefault) {
    // The host is set to answer true and "abc", so the false and the empty text below can only
    // come from the exception handling.
    setBool("videoReady", true);
    setDeviceId("abc");
    // The flag works for one call, as the last two checks show, so it is set again before each
    // call that should throw.
    setBool("throwNext", true);
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "");
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_TRUE(logged("host method getIMEI threw: java.lang.IllegalStateException: host failed in getIMEI"));
    setBool("throwNext", true);
    EXPECT_FALSE(xjqz_bridge_ad::localfunc_isVideoReady());
    setBool("throwNext", true);
    xjqz_bridge_ad::localfunc_gotoLink("https://example.org");
    EXPECT_FALSE(env_->ExceptionCheck());
    // The host works again at the next call.
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), "abc");
    EXPECT_TRUE(xjqz_bridge_ad::localfunc_isVideoReady());
}

TEST_F(JvmBridgeTest, AThreadTheVmDoesNotKnowIsAttachedAndCallsThrough) {
    std::string id;
    // Done before the worker starts, because env_ belongs to this thread.
    setDeviceId("from-another-thread");
    std::thread worker([&id] {
        xjqz_bridge_ad::localfunc_gotoLink("https://example.org/worker");
        id = xjqz_bridge_ad::localfunc_getIDFV();
    });
    // The id and the record are read only after the join, so there is no race with the worker.
    worker.join();
    EXPECT_EQ(id, "from-another-thread");
    EXPECT_EQ(takeCalls(), "gotoLink https://example.org/worker [other]\ngetIMEI [other]");
}

TEST_F(JvmBridgeTest, NativesCalledOnJavaThreadsTakeEffectOnTheMainThread) {
    std::vector<localstc_k_j_event> seen;
    Recorder recorder(&seen);
    // Each value starts different from what the natives should leave: the flag false, both times 5
    // and the director paused.
    eng::settings().setBool(keys::kShowAdsStored, false);
    eng::settings().setInt(keys::kSystemOutTimesStored, 5);
    xjqz_game_data_ctrl::getInstance()->setLastInterstitialTime(5);
    eng::Director::instance().pause();

    jmethodID call = env_->GetStaticMethodID(host_, "callNativesFromHostThreads", "(Ljava/lang/String;)V");
    const std::string token = "EAAB-token/\xF0\x9F\x8E\xB2";
    jstring text = jni_text::toJava(env_, token);
    env_->CallStaticVoidMethod(host_, call, text);
    env_->DeleteLocalRef(text);
    // A native the VM cannot find throws UnsatisfiedLinkError, which would be pending here.
    ASSERT_FALSE(env_->ExceptionCheck()) << "a native was not found under its JNI name";

    // Nothing of the main thread's state changed before its frame.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(eng::settings().getBool(keys::kShowAdsStored, true));
    EXPECT_TRUE(eng::Director::instance().isPaused());
    frame();
    std::vector<std::string> names;
    for (const auto& e : seen) names.push_back(e.name);
    // The list is compared as a whole, so order and repeats count: vc27 and fbtf13 come twice
    // each.
    EXPECT_EQ(names, (std::vector<std::string>{"vo1", "vc27", "vc27", "io5", "fbtg12", "fbtf13", "fbtf13"}));
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[4].data, token);
    EXPECT_EQ(seen[5].data, "");
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    EXPECT_EQ(eng::settings().getInt(keys::kSystemOutTimesStored, 0), now);
    EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->getLastInterstitialTime(), now);
    recorder.cleanup();
}

}  // namespace
