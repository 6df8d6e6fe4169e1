/*
 * Runs the game through its life cycle. Start-up derives the design size and bar heights from the
 * frame, sets the saved flags, brings up the services and runs the home scene, whose builder must
 * be registered beforehand. Going to the background schedules reminders, stamps the time and
 * flushes the settings; coming back compares that stamp with the clock to decide which resume
 * events to post. The flags and the stamp travel between these calls through the settings store,
 * while the screen set-up and the reminder delay are computed from their arguments alone.
 */
#include "core/app_delegate.h"

#include <cmath>
#include <string>

#include "core/app_keys.h"
#include "core/app_services.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/global_timer.h"
#include "core/time_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace {

// A function-local static is built on first use, so a builder can be registered even during static
// initialisation. It stays empty until then.
xjqz_app_delegate::SceneBuilder& homeBuilder() {
    static xjqz_app_delegate::SceneBuilder builder;
    return builder;
}

void post(std::string_view name) {
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(std::string(name), "", 0);
}

}  // namespace

void xjqz_app_delegate::setHomeSceneBuilder(SceneBuilder builder) {
    homeBuilder() = std::move(builder);
}

xjqz_app_delegate::GLContextAttrs xjqz_app_delegate::initGLContextAttrs() {
    return {8, 8, 8, 8, 24, 8};
}

bool xjqz_app_delegate::applicationDidFinishLaunching() {
    xjqz_global_timer::getInstance()->start(0, 0);

    eng::Director& director = eng::Director::instance();
    director.setAnimationInterval(1.0 / 60);

    // The director letter-boxes the design area (show-all).
    const eng::Size frame = director.getFrameSize();
    // Empty for a frame without a usable ratio; the design size, device class and bar heights then
    // keep the values they had.
    std::optional<ScreenSetup> setup = screenSetupFor(frame.width, frame.height);
    if (setup) {
        director.setDesignResolutionSize({setup->designWidth, setup->designHeight});
    } else {
        eng::logWarn("start-up: frame size ", frame.width, "x", frame.height,
                     " has no ratio; design size kept");
    }
    // The first use loads the level tables and the saved progress.
    xjqz_game_data_ctrl* data = xjqz_game_data_ctrl::getInstance();
    if (setup) {
        data->setDeviceClass(setup->deviceClass);
        data->setBottomBarHeight(setup->bottomBarHeight);
        if (setup->levelListBarHeight) data->setLevelListBarHeight(*setup->levelListBarHeight);
    }

    if (!xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kPuzzleCheckTheme, false))
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kPuzzleCheckTheme, true);

    AppServices& services = AppServices::current();
    services.initBackend(services.deviceId(), "QuibbleTrove" + std::to_string(kBackendGameNumber), kBackendOs,
                         services.currentSystem(), data->getPlayerLevel());

    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kUnnetwork, true);
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kShowAds, true);
    // Zero stands for "not stamped yet": the first start stores the clock's seconds, and later
    // starts keep that stamp.
    if (xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kTenMinutesNoAds, 0) == 0)
        xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kTenMinutesNoAds,
                                                       static_cast<int>(eng::clock().nowSeconds()));

    services.showBanner();

    // Straight into the sprite-frame cache, not through the reference counts: they stay for good.
    for (const char* sheet : kStartupSheets) eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);

    // An empty builder is not called. No builder and a builder that returns null end alike: an
    // error is logged, no scene runs, and start-up still returns true.
    eng::Scene* home = homeBuilder() ? homeBuilder()() : nullptr;
    if (home)
        director.runWithScene(home);
    else
        eng::logError("start-up: no home scene registered");
    return true;
}

void xjqz_app_delegate::applicationDidEnterBackground() {
    AppServices& services = AppServices::current();
    services.onlineTimeToBackground();
    // Must come before the scheduling below, or it would clear the new reminders too.
    services.clearNotifications();
    if (services.canPushMessage() && xjqz_game_data_ctrl::getInstance()->localfunc_gdcIsNotifyOn())
        scheduleReminders();
    eng::Director::instance().stopAnimation();
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kSystemOutTimes,
                                                   xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec());
    // The system may end an app in the background without a word: everything is on disk first.
    eng::flushSettings();
}

void xjqz_app_delegate::scheduleReminders() {
    xjqz_game_data_ctrl* data = xjqz_game_data_ctrl::getInstance();
    AppServices& services = AppServices::current();
    // One reading of the clock, so the hour, the minute and the seconds since midnight agree.
    const std::int64_t now = eng::clock().nowSeconds();
    eng::LocalTime local = eng::clock().toLocal(now);
    // Midnight goes back through the clock rather than being worked out from the hour, so the
    // count is of seconds really elapsed, even on a day when local time shifts.
    eng::LocalTime midnight = local;
    midnight.hour = midnight.minute = midnight.second = 0;
    const int sinceMidnight = static_cast<int>(now - eng::clock().fromLocal(midnight));
    if (std::optional<int> delay = loginReminderDelay(local.hour, local.minute, sinceMidnight,
                                                      data->localfunc_gdcCanGetDailyReward()))
        services.pushNotification(*delay, data->localfunc_gdcGetText(kLoginReminderText), kLoginReminderTag,
                                  true);
    const int treasure = data->localfunc_gdcGetNextTreasureTime();
    if (treasure > 0)
        services.pushNotification(treasure, data->localfunc_gdcGetText(kTreasureReminderText),
                                  kTreasureReminderTag, false);
}

void xjqz_app_delegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    AppServices::current().onlineTimeToForeground();
    // This exit comes first, so with the flag set no resume event is posted and the message-box
    // flag below is left untouched.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kNoAdsFacebook, false)) return;
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kAdsNo, false)) {
        // The app was left for the engine's message box: not a resume.
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kAdsNo, false);
        return;
    }
    post(events::kResume);
    // 64-bit difference: the stored stamp is whatever the store holds.
    const std::int64_t now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    const std::int64_t left = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kSystemOutTimes, 0);
    // A missing stamp reads as 0, so the whole clock value counts as time away. The plain resume
    // event has already been posted whatever the outcome here.
    if (now - left > kResumeAdsAwaySeconds &&
        xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kShowAds, true))
        post(events::kResumeAds);
}

std::optional<xjqz_app_delegate::ScreenSetup> xjqz_app_delegate::screenSetupFor(float frameWidth,
                                                                                float frameHeight) {
    // The negated comparisons also catch NaN, for which every comparison is false; infinity needs
    // the separate test.
    if (!(frameWidth > 0) || !(frameHeight > 0) || !std::isfinite(frameWidth) || !std::isfinite(frameHeight))
        return std::nullopt;
    // Height over width picks the layout: 960 / 540 is about 1.78 and gives 1080 x 1920, exactly
    // 2.0 already gives the tall one, and 1024 / 768 is about 1.33 and gives 1536 x 2048.
    const float r = frameHeight / frameWidth;
    ScreenSetup setup;
    if (r >= 2.0f) {
        setup = {1125, 2436, 2, 0, std::nullopt};
    } else if (r >= 1.5f) {
        setup = {1080, 1920, 1, 0, std::nullopt};
    } else {
        setup = {1536, 2048, 3, 0, std::nullopt};
    }
    const float s = frameHeight / setup.designHeight;
    const float bar = setup.deviceClass == 3 ? 180.0f : 170.0f;
    // `s` is frame pixels per design unit, so it cancels out: apart from rounding the height is
    // 137 + 170 = 307 design units, or 137 + 180 = 317 for device class 3.
    setup.bottomBarHeight = (s * 137 + (frameHeight * bar) / setup.designHeight) / s;
    // Comes to 170 design units in the same way. Device class 3 leaves it empty, and the caller
    // then does not touch the stored height.
    if (setup.deviceClass != 3) setup.levelListBarHeight = ((frameHeight * 170) / setup.designHeight) / s;
    return setup;
}

std::optional<int> xjqz_app_delegate::loginReminderDelay(int hour, int minute, int secondsSinceMidnight,
                                                         bool rewardClaimable) {
    // Whole minutes only: at 09:00:30 the delay is still 5280 s, counted from 09:00, so the
    // reminder comes 30 s after 10:28.
    const int sinceMidnight = 3600 * hour + 60 * minute;
    const bool before = sinceMidnight <= kLoginReminderTime;
    const int d = kLoginReminderTime - sinceMidnight;
    // Before the reminder time the claimable flag plays no part. At 10:28 itself the delay would
    // be 0, and no reminder is set.
    if (before) return d != 0 ? std::optional<int>(d) : std::nullopt;
    // After 10:28 a claimable reward gets no reminder for the next day.
    if (rewardClaimable) return std::nullopt;
    // The rest of today plus the reminder time tomorrow, here with exact seconds: at 20:00:00 that
    // is 14400 + 37680 = 52080 s.
    return (kDaySeconds - secondsSinceMidnight) + kLoginReminderTime;
}
