/*
 * Stands in for the host application and keeps a log of what was asked of it. Apart from
 * hasMethod() and packageName(), the host calls go through record(), which refuses methods marked
 * missing and logs the others. Calls without an answer return its result directly, while queries
 * then read the value a setter stored. One mutex guards the log, the missing set and the answers.
 */
#include "tests/support/recording_host.h"

#include <sstream>

namespace {

std::string text(float value) {
    // Stream formatting keeps six significant digits and drops trailing zeros, so 1.5f is logged
    // as "1.5", where std::to_string would give "1.500000". Expected arguments in tests must use
    // this form.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void RecordingHost::setVideoReady(bool ready) {
    std::lock_guard<std::mutex> lock(mutex_);
    videoReady_ = ready;
}

void RecordingHost::setAppInstalled(bool installed) {
    std::lock_guard<std::mutex> lock(mutex_);
    appInstalled_ = installed;
}

void RecordingHost::setDeviceId(std::string id) {
    std::lock_guard<std::mutex> lock(mutex_);
    deviceId_ = std::move(id);
}

void RecordingHost::setPackageName(std::string name) {
    std::lock_guard<std::mutex> lock(mutex_);
    packageName_ = std::move(name);
}

void RecordingHost::setMissing(const std::string& method, bool missing) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (missing)
        missing_.insert(method);
    else
        missing_.erase(method);
}

std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<RecordingHost::Call> RecordingHost::callsOf(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Call> out;
    for (const Call& call : calls_)
        if (call.method == method) out.push_back(call);
    return out;
}

// Clears only the log; scripted answers and missing methods stay as set.
void RecordingHost::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

bool RecordingHost::record(const std::string& method, std::vector<std::string> args) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The test and the append share one lock, so a setMissing() from another thread falls wholly
    // before or after the call.
    if (missing_.count(method)) return false;
    calls_.push_back({method, std::move(args)});
    return true;
}

bool RecordingHost::hasMethod(const std::string& method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return missing_.count(method) == 0;
}

bool RecordingHost::callVoid(const std::string& method) {
    return record(method, {});
}

bool RecordingHost::showInterstritial(int kind, int seconds) {
    return record("showInterstritial", {std::to_string(kind), std::to_string(seconds)});
}

bool RecordingHost::gotoLink(const std::string& url) {
    return record("gotoLink", {url});
}

bool RecordingHost::onTalkingDataReward(int coins, const std::string& reason) {
    return record("onTalkingDataReward", {std::to_string(coins), reason});
}

bool RecordingHost::onTalkingDataPurchase(int price, int count, const std::string& item) {
    return record("onTalkingDataPurchase", {std::to_string(price), std::to_string(count), item});
}

bool RecordingHost::pushNotification(const std::string& text, int delaySeconds) {
    return record("pushNotification", {text, std::to_string(delaySeconds)});
}

std::optional<bool> RecordingHost::isVideoReady() {
    // An empty optional means the method is missing, which differs from an answer of false.
    // record() has released the mutex by the time it returns; it must, because std::mutex cannot
    // be locked twice by one thread.
    if (!record("isVideoReady", {})) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    return videoReady_;
}

bool RecordingHost::share(const std::string& language, int kind) {
    return record("share", {language, std::to_string(kind)});
}

std::optional<bool> RecordingHost::isAppInstalled(const std::string& package) {
    if (!record("isAppInstalled", {package})) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    return appInstalled_;
}

bool RecordingHost::showNative(float x, float y, float width, float height) {
    return record("showNative", {text(x), text(y), text(width), text(height)});
}

std::optional<std::string> RecordingHost::getIMEI() {
    if (!record("getIMEI", {})) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceId_;
}

// Neither logged nor affected by setMissing(), so it does not show up in calls().
std::string RecordingHost::packageName() {
    std::lock_guard<std::mutex> lock(mutex_);
    return packageName_;
}
