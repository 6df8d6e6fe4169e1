// The application delegate: the start-up sequence, and what happens when the app goes to the
// background and comes back. It keeps no state of its own.
#pragma once

#include <functional>
#include <optional>

namespace eng {
class Scene;
}

// The engine's window backend and the headless runner call the four handlers: the context
// attributes once, the launch once, then any number of background and foreground pairs.
class xjqz_app_delegate {
  public:
    // Builds the home screen's scene; registered by the app (the menus sit above the core).
    using SceneBuilder = std::function<eng::Scene*()>;
    static void setHomeSceneBuilder(SceneBuilder builder);

    struct GLContextAttrs {
        int red, green, blue, alpha, depth, stencil;
    };
    virtual ~xjqz_app_delegate() = default;
    virtual GLContextAttrs initGLContextAttrs();
    // The window (when there is one) and its frame size exist before this runs.
    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Design resolution, device class and bar heights picked from the screen's shape.
    struct ScreenSetup {
        float designWidth = 0;
        float designHeight = 0;
        int deviceClass = 1;
        float bottomBarHeight = 0;
        // Not set on tablets (class 3): the player data keeps its initial value there.
        std::optional<float> levelListBarHeight;
    };
    // Nothing for a frame size without a usable ratio (zero, negative or not a number).
    static std::optional<ScreenSetup> screenSetupFor(float frameWidth, float frameHeight);

    // Delay of the daily login reminder (10:28 local time) when the app leaves at that local
    // time; nothing when no reminder is due.
    static std::optional<int> loginReminderDelay(int hour, int minute, int secondsSinceMidnight,
                                                 bool rewardClaimable);

    static constexpr int kLoginReminderTime = 37680;  // 10:28 in seconds after local midnight
    static constexpr int kDaySeconds = 86400;
    static constexpr int kLoginReminderText = 38;
    static constexpr int kTreasureReminderText = 37;
    static constexpr const char* kLoginReminderTag = "puzzle_login";
    static constexpr const char* kTreasureReminderTag = "puzzle_treasure";
    // Away longer than this (pseudo-seconds) brings the ads curtain on return.
    static constexpr int kResumeAdsAwaySeconds = 45;
    static constexpr int kBackendGameNumber = 2;
    static constexpr int kBackendOs = 1;
    static constexpr const char* kStartupSheets[] = {"Game_PngPlist/hmqz_gbl.plist",
                                                     "Game_Dialog/UI_ModeIcon/qz_Plist.plist"};

  private:
    void scheduleReminders();
};
