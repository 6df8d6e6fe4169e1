// A host for tests: scripted answers, methods that can be made missing, and a record of every
// call that reached it with its arguments as text. Safe to call from any thread.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/host_app.h"

class RecordingHost final : public HostApp {
  public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // Scripting.
    void setVideoReady(bool ready);
    void setAppInstalled(bool installed);
    void setDeviceId(std::string id);
    void setPackageName(std::string name);
    // A missing method is not called and not recorded; the bridge then returns its default.
    void setMissing(const std::string& method, bool missing = true);

    std::vector<Call> calls() const;
    std::vector<Call> callsOf(const std::string& method) const;
    void clearCalls();

    bool hasMethod(const std::string& method) const override;
    bool callVoid(const std::string& method) override;
    bool showInterstritial(int kind, int seconds) override;
    bool gotoLink(const std::string& url) override;
    bool onTalkingDataReward(int coins, const std::string& reason) override;
    bool onTalkingDataPurchase(int price, int count, const std::string& item) override;
    bool pushNotification(const std::string& text, int delaySeconds) override;
    std::optional<bool> isVideoReady() override;
    bool share(const std::string& language, int kind) override;
    std::optional<bool> isAppInstalled(const std::string& package) override;
    bool showNative(float x, float y, float width, float height) override;
    std::optional<std::string> getIMEI() override;
    std::string packageName() override;

  private:
    // Records the call unless the method is missing; false when it is.
    bool record(const std::string& method, std::vector<std::string> args);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::set<std::string> missing_;
    bool videoReady_ = false;
    bool appInstalled_ = false;
    std::string deviceId_ = "test-device";
    std::string packageName_ = "com.example.quibbletrove";
};
