/*
 * Drives a real app delegate through launch, background and foreground, and checks the settings,
 * events and service calls that result. The platform services are replaced by a recorder and the
 * home screen by a scene with a listening layer, both feeding the fixture. Clock and frame loop
 * move by hand, so each test fixes the time away and the moment events are delivered. A test
 * launches first, enters the background, moves the clock, returns, and then steps a frame, because
 * posted events reach the listener in a tick and not at the call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/app_delegate.h"
#include "core/app_keys.h"
#include "core/app_services.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "core/time_ctrl.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/settings_store.h"
#include "tests/support/core_env.h"
#include "tests/support/tz_guard.h"

namespace {

using Facade = xjqz_game_data_ctrl;

// Equality over all four fields lets whole lists of pushes be compared, and GoogleTest finds
// PrintTo by argument lookup, so a mismatch prints the fields.
struct Push {
    int delay;
    std::string text, tag;
    bool repeat;
    bool operator==(const Push&) const = default;
    friend void PrintTo(const Push& p, std::ostream* os) {
        *os << "{" << p.delay << ", \"" << p.text << "\", " << p.tag << ", " << p.repeat << "}";
    }
};

// Stands in for the bridge and the backend client and records what the delegate asks of them.
class RecordingServices : public AppServices {
  public:
    std::string deviceId() override { return "device-1"; }
    std::string currentSystem() override { return "android4.1.1"; }
    // The arguments are joined into one string, so a single comparison covers their values and
    // order. A later call overwrites it.
    void initBackend(const std::string& uid, const std::string& game, int os, const std::string& version,
                     int level) override {
        backend = uid + "|" + game + "|" + std::to_string(os) + "|" + version + "|" + std::to_string(level);
    }
    void showBanner() override { ++banners; }
    void clearNotifications() override { ++clears; }
    // Permission is granted throughout, so a reminder that fails to appear was held back by the
    // delegate's own rules.
    bool canPushMessage() override { return true; }
    void pushNotification(int delay, const std::string& text, const std::string& tag, bool repeat) override {
        pushes.push_back({delay, text, tag, repeat});
    }
    // Both calls append to one string, so "BF" proves their order as well as their number.
    void onlineTimeToBackground() override { online += "B"; }
    void onlineTimeToForeground() override { online += "F"; }

    std::string backend;
    int banners = 0;
    int clears = 0;
    std::vector<Push> pushes;
    std::string online;
};

// The home screen's stand-in: a scene whose layer listens to the resume events.
class ResumeListener : public xjqz_z_x_event {
  public:
    // The list is borrowed, not owned: it belongs to the fixture and must outlive the layer.
    explicit ResumeListener(std::vector<std::string>* heard) : heard_(heard) {
        localfunc_addKJandler(std::string(events::kResume), 0);
        localfunc_addKJandler(std::string(events::kResumeAds), 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { heard_->push_back(event.name); }

  private:
    std::vector<std::string>* heard_;
};

class AppLifecycleTest : public testsupport::CoreTest {
  protected:
    // The director and the event helper are reset before anything is installed, so no scene or
    // queued event of an earlier test reaches this one.
    void SetUp() override {
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
        // The previous services are kept for TearDown to put back, since services_ ends with the
        // fixture.
        old_ = AppServices::set(&services_);
        xjqz_app_delegate::setHomeSceneBuilder([this] {
            eng::Scene* scene = eng::Scene::create();
            scene->setName("placeholder_home");
            auto* listener = new ResumeListener(&heard_);
            scene->addChild(listener);
            // Made with new, the layer carries a reference of the builder's own, given up here
            // once the scene holds it.
            listener->release();
            return scene;
        });
        setLocal(2026, 3, 10, 12, 0, 0);
    }
    // The builder captures this fixture and the installed services are its member, so both are
    // withdrawn here, before the members are destroyed. The director's reset lets go of the scene
    // whose layer writes to heard_.
    void TearDown() override {
        GameDataHooks::reset();
        xjqz_app_delegate::setHomeSceneBuilder(nullptr);
        AppServices::set(old_);
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
    // Takes local time in the zone set by tz_ and moves the test clock there.
    void setLocal(int year, int month, int day, int hour, int minute, int second) {
        env.clock().set(env.clock().fromLocal({year, month, day, hour, minute, second, 0}));
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::instance().step(1.0f / 60);
    }
    // The frame size goes in before the launch, which derives the design size and device class
    // from it. The default, 2340 / 1080 = 2.17, is a class 2 screen.
    void launch(float width = 1080, float height = 2340) {
        eng::Director::instance().setFrameSize({width, height});
        ASSERT_TRUE(delegate_.applicationDidFinishLaunching());
        frames();
    }
    // The time controller's own count of seconds, which is not the clock's nowSeconds(); the
    // delegate stores it on entering the background.
    int pseudoNow() { return xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec(); }

    // A fixed zone, one hour ahead of UTC with summer time from the end of March to the end of
    // October, so setLocal names the same instant whatever the machine's zone.
    TzGuard tz_{"CET-1CEST,M3.5.0,M10.5.0/3"};
    xjqz_app_delegate delegate_;
    RecordingServices services_;
    AppServices* old_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(AppLifecycleTest, AHeadlessLaunchRunsHomeThenBackgroundAndForegroundBringTheResumeEvents) {
    // Sheets left from an earlier test would satisfy the checks below, so the cache is emptied
    // before the launch has to load them.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    launch();
    for (const char* sheet : {"Game_PngPlist/hmqz_gbl.plist", "Game_Dialog/UI_ModeIcon/qz_Plist.plist"})
        EXPECT_TRUE(eng::SpriteFrameCache::instance().isSpriteFramesWithFileLoaded(sheet)) << sheet;
    eng::Director& director = eng::Director::instance();
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "placeholder_home");
    EXPECT_EQ(director.getDesignResolutionSize(), eng::Size(1125, 2436));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    xjqz_game_data_ctrl* data = xjqz_game_data_ctrl::getInstance();
    EXPECT_EQ(data->getDeviceClass(), 2);
    EXPECT_NEAR(data->getBottomBarHeight(), 307, 1e-3);
    EXPECT_NEAR(data->getLevelListBarHeight(), 170, 1e-3);
    EXPECT_EQ(services_.backend, "device-1|QuibbleTrove2|1|android4.1.1|1");
    EXPECT_EQ(services_.banners, 1);
    EXPECT_TRUE(Facade::localfunc_gdcGetBoolForKey(keys::kPuzzleCheckTheme, false));
    EXPECT_TRUE(Facade::localfunc_gdcGetBoolForKey(keys::kUnnetwork, false));
    EXPECT_TRUE(Facade::localfunc_gdcGetBoolForKey(keys::kShowAds, false));
    // The first launch stores its start time. The test clock stands still unless moved, so the two
    // are equal to the second.
    EXPECT_EQ(Facade::localfunc_gdcGetIntForKey(keys::kTenMinutesNoAds, 0), env.clock().nowSeconds());
    // The bare key and the facade's key are one entry.
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));

    delegate_.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(eng::settings().getInt(keys::kSystemOutTimesStored, 0), pseudoNow());
    // Stepping the director by hand while it is paused must deliver nothing.
    frames(3);
    EXPECT_TRUE(heard_.empty());

    // 46 s is the shortest absence that also brings the second event; 45 s brings the first alone.
    env.clock().advance(46);
    delegate_.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(services_.online, "BF");
    EXPECT_TRUE(heard_.empty());  // delivered by the next tick
    frames();
    EXPECT_EQ(heard_, (std::vector<std::string>{"gare23", "sri4"}));
}

TEST_F(AppLifecycleTest, TheTickRunsOnlyWhileTheFrameLoopRuns) {
    launch();
    delegate_.applicationDidEnterBackground();
    // Posted by hand between background and foreground, so it has to survive in the queue until
    // frames run again.
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("gare23", "", 0);
    frames(5);
    EXPECT_TRUE(heard_.empty());  // waits in the queue while in the background
    delegate_.applicationWillEnterForeground();
    frames();
    ASSERT_FALSE(heard_.empty());
    // Checks the front alone, because the return to the foreground posts a "gare23" of its own.
    EXPECT_EQ(heard_.front(), "gare23");
}

// A 0 x 0 frame has no ratio, so the device class keeps its default of 1 and the launch still ends
// with a running scene. The start time stored beforehand must not be overwritten.
TEST_F(AppLifecycleTest, LaunchKeepsAStoredStartTimeAndSetsNothingForAFrameWithoutRatio) {
    Facade::localfunc_gdcSetIntForKey(keys::kTenMinutesNoAds, 1234);
    launch(0, 0);
    EXPECT_EQ(Facade::localfunc_gdcGetIntForKey(keys::kTenMinutesNoAds, 0), 1234);
    EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->getDeviceClass(), 1);
    ASSERT_NE(eng::Director::instance().getRunningScene(), nullptr);
}

TEST_F(AppLifecycleTest, ForegroundPostsByTheFlagsAndTheTimeAway) {
    struct Case {
        const char* what;
        bool noAdsFacebook;
        bool adsNo;
        int away;
        std::optional<bool> showAds;
        std::vector<std::string> heard;
        bool adsNoAfter;
    };
    // "gare23" comes on a return unless either flag is set. "sri4" also needs more than 45 s away
    // and an ads flag that is not false; unset counts as true. adsNo is used up by the return it
    // silences, but when noAdsFacebook is set too, that flag takes precedence and adsNo stays set.
    const Case cases[] = {
        {"46 s away", false, false, 46, true, {"gare23", "sri4"}, false},
        {"45 s away", false, false, 45, true, {"gare23"}, false},
        {"ads flag unset", false, false, 46, std::nullopt, {"gare23", "sri4"}, false},
        {"ad on screen", false, false, 46, false, {"gare23"}, false},
        {"back from message box", false, true, 100, true, {}, false},
        {"social login", true, false, 100, true, {}, false},
        {"social login and message box", true, true, 100, true, {}, true},
        {"clock went back", false, false, -100, true, {"gare23"}, false},
    };
    launch();
    // One launch serves all rows, so each row clears the heard events and writes every flag it
    // depends on.
    for (const Case& c : cases) {
        heard_.clear();
        Facade::localfunc_gdcSetBoolForKey(keys::kNoAdsFacebook, c.noAdsFacebook);
        Facade::localfunc_gdcSetBoolForKey(keys::kAdsNo, c.adsNo);
        delegate_.applicationDidEnterBackground();
        // Set between background and foreground, so the value is the one the return finds. Removal
        // goes through the stored key, which names the same entry as the facade's key.
        if (c.showAds)
            Facade::localfunc_gdcSetBoolForKey(keys::kShowAds, *c.showAds);
        else
            eng::settings().remove(keys::kShowAdsStored);
        env.clock().advance(c.away);
        delegate_.applicationWillEnterForeground();
        frames();
        EXPECT_EQ(heard_, c.heard) << c.what;
        // The default is the opposite of the expected value, so a missing entry fails the check
        // instead of passing it.
        EXPECT_EQ(Facade::localfunc_gdcGetBoolForKey(keys::kAdsNo, !c.adsNoAfter), c.adsNoAfter) << c.what;
    }
}

TEST_F(AppLifecycleTest, ReturningAcrossTheNewYearIsNoLongAbsence) {
    setLocal(2026, 12, 31, 23, 59, 0);
    launch();
    delegate_.applicationDidEnterBackground();
    // 31 minutes really pass, far over the 45 s limit, yet "sri4" stays out: the absence is
    // measured in pseudo seconds, whose difference across the new year does not exceed the limit.
    setLocal(2027, 1, 1, 0, 30, 0);
    delegate_.applicationWillEnterForeground();
    frames();
    EXPECT_EQ(heard_, std::vector<std::string>{"gare23"});
}

TEST_F(AppLifecycleTest, BackgroundSchedulesTheRemindersAtTheirTimes) {
    const std::string login = "Your daily reward is waiting for you.";
    const std::string treasure = "Your treasure chest is ready to open!";
    struct Case {
        const char* what;
        int hour, minute, second;
        bool claimable;
        bool notify;
        int treasureAgo;  // seconds since the chest was opened; 0: never
        std::vector<Push> pushes;
    };
    // The login delays run to 10:28, as 9:45 + 2580 s. The chest is ready 14400 s after it was
    // opened: opened 100 s ago it leaves 14300, and at 14400 nothing is left to announce. Login
    // comes before treasure in the list, and with notifications off both are dropped.
    const Case cases[] = {
        {"09:45 claimable", 9, 45, 0, true, true, 0, {{2580, login, "puzzle_login", true}}},
        {"10:15 claimable", 10, 15, 0, true, true, 0, {{780, login, "puzzle_login", true}}},
        {"10:30 claimable", 10, 30, 0, true, true, 0, {}},
        {"10:30 not claimable", 10, 30, 0, false, true, 0, {{86280, login, "puzzle_login", true}}},
        {"10:28 claimable", 10, 28, 0, true, true, 0, {}},
        {"10:28 not claimable", 10, 28, 0, false, true, 0, {}},
        {"chest closed",
         9,
         45,
         0,
         true,
         true,
         100,
         {{2580, login, "puzzle_login", true}, {14300, treasure, "puzzle_treasure", false}}},
        {"chest ready", 10, 30, 0, true, true, 14400, {}},
        {"notifications off", 9, 45, 0, true, false, 100, {}},
    };
    for (const Case& c : cases) {
        // Each row is a fresh start: the app restarts, the recorded pushes are cleared, and the
        // clock and settings are in place before the launch that reads them.
        env.restartApp();
        services_.pushes.clear();
        setLocal(2026, 3, 10, c.hour, c.minute, c.second);
        Facade::localfunc_gdcSetIntForKey(keys::kUserLevel, 2);
        // The last claim: yesterday, or today when nothing is left to claim.
        Facade::localfunc_gdcSetIntForKey(keys::kDailyYear, 2026);
        Facade::localfunc_gdcSetIntForKey(keys::kDailyMonth, 3);
        // The clock stands at 10 March, so a last claim on the 9th leaves today's reward open and
        // one on the 10th uses it up.
        Facade::localfunc_gdcSetIntForKey(keys::kDailyDay, c.claimable ? 9 : 10);
        Facade::localfunc_gdcSetIntForKey(keys::kNotificationOpen, c.notify ? 1 : 0);
        // The opening time is counted back from the row's clock, so this must follow setLocal.
        // Zero is stored as it is and means never opened.
        Facade::localfunc_gdcSetIntForKey(
            keys::kTreasureTime,
            c.treasureAgo ? static_cast<int>(env.clock().nowSeconds()) - c.treasureAgo : 0);
        eng::Director::reset();
        launch();
        delegate_.applicationDidEnterBackground();
        EXPECT_EQ(services_.pushes, c.pushes) << c.what;
        // The loop stops and the time is stored in every row, also where no reminder is scheduled.
        EXPECT_FALSE(eng::Director::instance().isAnimating()) << c.what;
        EXPECT_EQ(eng::settings().getInt(keys::kSystemOutTimesStored, 0), pseudoNow()) << c.what;
    }
}

}  // namespace
