// The host on a desktop: logs each call in one line, "plays" a rewarded video, an interstitial or
// the social sign-in for a moment on its own thread and then calls the matching callback, and keeps
// a device id that it generates once in the settings store (from a seed when the run has one, so a
// repeated run writes the same player files; from the system's random device otherwise).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/host_app.h"

class DesktopHost final : public HostApp {
  public:
    // Settings key of the generated device id (stored form).
    static constexpr const char* kDeviceIdKey = "desktop_device_id";
    // The access token of the simulated social sign-in.
    static constexpr const char* kSimulatedToken = "desktop-simulated-token";

    // How long a simulated video, interstitial or sign-in plays by default.
    static constexpr std::chrono::milliseconds kPlayTime{1500};

    explicit DesktopHost(std::chrono::milliseconds playTime = kPlayTime,
                         std::optional<std::uint32_t> idSeed = std::nullopt);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Waits until every started video and interstitial has called back.
    void waitIdle();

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
    // It only logs the ad calls: the game draws placeholders where the ads would be.
    bool drawsAds() const override { return false; }

  private:
    void play(std::function<void()> finished);
    void run();

    const std::chrono::milliseconds playTime_;
    const std::optional<std::uint32_t> idSeed_;
    std::mutex idMutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> playing_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
