/*
 * Takes a run from its options to a first scene, and down again. The constructor only picks the
 * host; start() does the rest in a fixed order: folders, random seeds, registrations, backend
 * URLs, launch, then the requested puzzle. Each failure returns false with a message.
 */
#include "app/runner/app_session.h"

#include <filesystem>

#include "app/registration.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "services/f_b_ctrl.h"
#include "services/host_desktop.h"
#include "services/z_x_analytics.h"

namespace {
// Longer than any run: a scripted video or interstitial ends only when the script says so.
constexpr std::chrono::hours kScriptedPlayTime{24 * 365};
}  // namespace

AppSession::AppSession(RunOptions options) : options_(std::move(options)) {
    // Reads the member, since the parameter has already been moved from.
    host_ = options_.script.empty() ? std::make_unique<DesktopHost>()
                                    : std::make_unique<DesktopHost>(kScriptedPlayTime);
}

AppSession::~AppSession() {
    // The director's scenes and caches go before the host they may still call.
    eng::Director::reset();
    // A clean quit leaves nothing unsaved.
    eng::flushSettings();
}

void endBackgroundServices() {
    delete xjqz_z_x_analytics::_local_instance;
    // With the pointer cleared, a second call deletes null, which does nothing.
    xjqz_z_x_analytics::_local_instance = nullptr;
}

bool AppSession::start(std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code passed in, a failed lookup counts as "not a directory" instead of
    // throwing.
    if (!fs::is_directory(options_.assets, ec)) {
        *error = "no asset pack at '" + options_.assets + "' (build it with cmake --build build)";
        return false;
    }
    writable_ = options_.writable.empty() ? defaultWritableDir() : options_.writable;
    // An existing folder is not an error here, so ec is set only when the folder cannot be had.
    fs::create_directories(writable_, ec);
    if (ec) {
        *error = "cannot make the writable folder '" + writable_ + "': " + ec.message();
        return false;
    }
    eng::fileUtils().setAssetRoot(options_.assets);
    eng::fileUtils().setWritableDir(writable_);

    // This tests whether a seed was given, not its value, so a seed of 0 is used as it is.
    const std::uint32_t seed =
        options_.seed ? *options_.seed : static_cast<std::uint32_t>(eng::clock().nowSeconds());
    eng::random().seed(seed);
    eng::seedCRandom(seed);

    AppRegistration::installDesktop(*host_);
    // Set before the launch, so that requests made from there on find the chosen URLs.
    if (options_.backendUrl) {
        xjqz_z_x_analytics::getInstance()->setBaseUrl(*options_.backendUrl);
        xjqz_f_b_ctrl::getInstance()->setBackendUrl(*options_.backendUrl);
    }
    if (options_.graphUrl) xjqz_f_b_ctrl::getInstance()->setGraphUrl(*options_.graphUrl);

    delegate_.applicationDidFinishLaunching();
    if (options_.game) {
        // Difficulty and level are read unchecked: options that name a game must carry both.
        const int g = *options_.game, d = *options_.difficulty, l = *options_.level;
        const auto screen = puzzleScreenFor(g, d);
        if (!screen) {
            *error = "game " + std::to_string(g) + " is not one of the puzzles";
            return false;
        }
        // A valid puzzle may still lack a registered builder; checking here gives a message before
        // the scene switch is tried.
        if (!SceneRegistry::instance().builder(*screen)) {
            *error = "game " + std::to_string(g) + " difficulty " + std::to_string(d) +
                     " has no screen registered in this build";
            return false;
        }
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(g, d, l);
    }
    return true;
}
