#include "app/runner/app_session.h"

#include <filesystem>
#include <vector>

#include "app/registration.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "frame/message_popup.h"
#include "frame/progress_notice.h"
#include "services/f_b_ctrl.h"
#include "services/host_desktop.h"
#include "services/z_x_analytics.h"

namespace {
// Longer than any run: a scripted video or interstitial ends only when the script says so.
constexpr std::chrono::hours kScriptedPlayTime{24 * 365};
}  // namespace

RunClock::RunClock(std::int64_t start, bool stepped)
    : start_(start), stepped_(stepped), wallStart_(std::chrono::steady_clock::now()) {}

std::int64_t RunClock::nowSeconds() const {
    if (stepped_) return start_ + static_cast<std::int64_t>(frames_.load(std::memory_order_relaxed) / 60);
    return start_ +
           std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - wallStart_)
               .count();
}

AppSession::AppSession(RunOptions options) : options_(std::move(options)) {
    makeRunPathsAbsolute(options_);
    const std::chrono::milliseconds playTime =
        !options_.scripted() ? DesktopHost::kPlayTime : kScriptedPlayTime;
    host_ = std::make_unique<DesktopHost>(playTime, options_.seed);
}

AppSession::~AppSession() {
    eng::messageBox().setPresenter({});
    // The director's scenes and caches go before the host they may still call.
    eng::Director::reset();
    // A clean quit leaves nothing unsaved.
    eng::flushSettings();
}

void AppSession::ClockRelease::operator()(RunClock* clock) const {
    eng::setClock(previous);
    // The backend's push thread may have taken the clock just before it was put back and still
    // read it: the run's clock stays for the process (a few bytes a session).
    static auto* const retired = new std::vector<std::unique_ptr<RunClock>>();
    retired->emplace_back(clock);
}

void endBackgroundServices() {
    delete xjqz_z_x_analytics::_local_instance;
    xjqz_z_x_analytics::_local_instance = nullptr;
}

bool AppSession::start(std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(options_.assets, ec)) {
        *error = "no asset pack at '" + options_.assets + "' (build it with cmake --build build)";
        return false;
    }
    writable_ = options_.writable.empty() ? defaultWritableDir() : options_.writable;
    fs::create_directories(writable_, ec);
    if (ec) {
        *error = "cannot make the writable folder '" + writable_ + "': " + ec.message();
        return false;
    }
    eng::fileUtils().setAssetRoot(options_.assets);
    eng::fileUtils().setWritableDir(writable_);

    if (options_.now || options_.scripted()) {
        const std::int64_t start =
            options_.now ? eng::clock().fromLocal(*options_.now) : eng::clock().nowSeconds();
        clock_.reset(new RunClock(start, options_.scripted()));
        clock_.get_deleter().previous = eng::setClock(clock_.get());
    }
    const std::uint32_t seed =
        options_.seed ? *options_.seed : static_cast<std::uint32_t>(eng::clock().nowSeconds());
    eng::random().seed(seed);
    eng::seedCRandom(seed);

    AppRegistration::installDesktop(*host_);
    // A message box is a popup inside the game: a system dialog would stop the frame loop.
    eng::messageBox().setPresenter(MessagePopup::presenter());
    if (options_.backendUrl) {
        xjqz_z_x_analytics::getInstance()->setBaseUrl(*options_.backendUrl);
        xjqz_f_b_ctrl::getInstance()->setBackendUrl(*options_.backendUrl);
    }
    if (options_.graphUrl) xjqz_f_b_ctrl::getInstance()->setGraphUrl(*options_.graphUrl);

    // A player folder that cannot be written is said on screen once, from the first frame on.
    progress_notice::install();
    delegate_.applicationDidFinishLaunching();
    if (options_.game) {
        const int g = *options_.game, d = *options_.difficulty, l = *options_.level;
        const auto screen = puzzleScreenFor(g, d);
        if (!screen) {
            *error = "game " + std::to_string(g) + " is not one of the puzzles";
            return false;
        }
        if (!SceneRegistry::instance().builder(*screen)) {
            *error = "game " + std::to_string(g) + " difficulty " + std::to_string(d) +
                     " has no screen registered in this build";
            return false;
        }
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(g, d, l);
    }
    return true;
}
