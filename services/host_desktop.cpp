/*
 * Simulates the phone host by logging calls and answering the slow ones later. The video,
 * interstitial and sign-in calls go through play, which queues a due time with a callback; the
 * worker thread in run waits for that time and then calls into BridgeJNI, so the callbacks arrive
 * on the worker and not on the caller's thread. mutex_ guards the queue and its two flags, while
 * idMutex_ guards only the device id.
 */
#include "services/host_desktop.h"

#include <random>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "services/bridge_jni.h"

namespace {

// 32 hex digits. With a seed its own generator draws them, so the game's shared random source
// (whose draws a seeded run repeats) is left as it is.
std::string newDeviceId(std::optional<std::uint32_t> seed) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    if (seed) {
        std::seed_seq seq{*seed, 0x64657669u};  // "devi": not the game source's first draws
        std::mt19937 draw(seq);
        // The generator yields 32-bit values, so the remainder by 16 favours no digit, and an
        // equal seed gives an equal id.
        for (int i = 0; i < 32; ++i) id += kHex[draw() % 16];
    } else {
        std::random_device device;
        for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    }
    return id;
}

}  // namespace

// The thread starts in the body, when the members that run uses have all been constructed.
DesktopHost::DesktopHost(std::chrono::milliseconds playTime, std::optional<std::uint32_t> idSeed)
    : playTime_(playTime), idSeed_(idSeed) {
    worker_ = std::thread([this] { run(); });
}

// Playbacks still waiting are dropped without a callback, but one already running is waited for. A
// callback must therefore not destroy the host, as the worker would have to join itself.
DesktopHost::~DesktopHost() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

// A callback leaves the queue before it runs, so an empty queue alone is not enough and busy_ is
// checked too. Calling this from a callback would wait forever.
void DesktopHost::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return playing_.empty() && !busy_; });
}

// playTime_ is constant and the clock is read under the lock, so due times are in queue order and
// run needs to look only at the front. With 1500 ms, plays started at 0 and 100 fall due at 1500
// and 1600.
void DesktopHost::play(std::function<void()> finished) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        playing_.emplace_back(std::chrono::steady_clock::now() + playTime_, std::move(finished));
    }
    // waitIdle waits on the same condition variable, so waking a single waiter could miss the
    // worker.
    changed_.notify_all();
}

void DesktopHost::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !playing_.empty(); });
        if (stopping_) return;
        auto due = playing_.front().first;
        // Stopping cuts a playback short: its callback would reach a game that is going away.
        if (changed_.wait_until(lock, due, [this] { return stopping_; })) return;
        std::function<void()> finished = std::move(playing_.front().second);
        playing_.pop_front();
        // Set under the same lock as the pop, so waitIdle cannot see an empty queue while the
        // callback is still to come.
        busy_ = true;
        // The callback runs unlocked because it may start another playback, and play takes this
        // mutex.
        lock.unlock();
        finished();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

bool DesktopHost::hasMethod(const std::string&) const {
    return true;
}

bool DesktopHost::callVoid(const std::string& method) {
    eng::logInfo("host: ", method);
    if (method == "showVideo") play([] { BridgeJNI::OnVungleVideoFinished(true); });
    // The simulated sign-in always succeeds and hands over a token of its own.
    if (method == "loginFacebook") play([] { BridgeJNI::OnFacebookToken(kSimulatedToken); });
    return true;
}

bool DesktopHost::showInterstritial(int kind, int seconds) {
    eng::logInfo("host: showInterstritial ", kind, " ", seconds);
    play([] { BridgeJNI::OnHideAd(); });
    return true;
}

bool DesktopHost::gotoLink(const std::string& url) {
    eng::logInfo("host: gotoLink ", url);
    return true;
}

bool DesktopHost::onTalkingDataReward(int coins, const std::string& reason) {
    eng::logInfo("host: onTalkingDataReward ", coins, " ", reason);
    return true;
}

bool DesktopHost::onTalkingDataPurchase(int price, int count, const std::string& item) {
    eng::logInfo("host: onTalkingDataPurchase ", price, " ", count, " ", item);
    return true;
}

bool DesktopHost::pushNotification(const std::string& text, int delaySeconds) {
    eng::logInfo("host: pushNotification in ", delaySeconds, " s: ", text);
    return true;
}

std::optional<bool> DesktopHost::isVideoReady() {
    eng::logInfo("host: isVideoReady");
    return true;
}

bool DesktopHost::share(const std::string& language, int kind) {
    eng::logInfo("host: share ", language, " ", kind);
    return true;
}

std::optional<bool> DesktopHost::isAppInstalled(const std::string& package) {
    eng::logInfo("host: isAppInstalled ", package);
    return false;
}

bool DesktopHost::showNative(float x, float y, float width, float height) {
    eng::logInfo("host: showNative ", x, " ", y, " ", width, " ", height);
    return true;
}

std::optional<std::string> DesktopHost::getIMEI() {
    eng::logInfo("host: getIMEI");
    // Held from the read to the write, so that two threads asking at once cannot generate two
    // different ids.
    std::lock_guard<std::mutex> lock(idMutex_);
    eng::SettingsStore& store = eng::settings();
    std::string id = store.getString(kDeviceIdKey, "");
    if (id.empty()) {
        id = newDeviceId(idSeed_);
        store.setString(kDeviceIdKey, id);
    }
    return id;
}

std::string DesktopHost::packageName() {
    return "com.quibbletrove.desktop";
}
