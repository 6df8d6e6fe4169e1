// The start-up's services as the host bridge and the backend client provide them.
#pragma once

#include "core/app_services.h"

// Holds no data, so several objects would act on the same process-wide client and bridge.
// initBackend comes before the other backend work, because it starts the online-time count that
// the two onlineTime calls adjust.
class HostServices final : public AppServices {
  public:
    std::string deviceId() override;
    std::string currentSystem() override;
    void initBackend(const std::string& uid, const std::string& game, int os, const std::string& version,
                     int level) override;
    void showBanner() override;
    void clearNotifications() override;
    bool canPushMessage() override;
    void pushNotification(int delaySeconds, const std::string& text, const std::string& tag,
                          bool repeat) override;
    void onlineTimeToBackground() override;
    void onlineTimeToForeground() override;
};
