// What the start-up and the background and foreground handlers need from the online services and
// the host bridge, which sit above the core. The app registers the real ones; until then nothing
// is asked of the host.
#pragma once

#include <string>

class AppServices {
  public:
    virtual ~AppServices() = default;

    virtual std::string deviceId() { return ""; }
    virtual std::string currentSystem() { return ""; }
    // Starts the backend client (and its push thread).
    virtual void initBackend(const std::string& uid, const std::string& game, int os,
                             const std::string& version, int level) {
        (void)uid, (void)game, (void)os, (void)version, (void)level;
    }
    virtual void showBanner() {}
    virtual void clearNotifications() {}
    virtual bool canPushMessage() { return false; }
    virtual void pushNotification(int delaySeconds, const std::string& text, const std::string& tag,
                                  bool repeat) {
        (void)delaySeconds, (void)text, (void)tag, (void)repeat;
    }
    // The backend client's online time: carry the seconds since its base and restart the base.
    virtual void onlineTimeToBackground() {}
    virtual void onlineTimeToForeground() {}

    // The registered services, or ones that do nothing. Not owned.
    static AppServices& current();
    // Replaces them (nullptr: the ones that do nothing). Returns the previous ones.
    static AppServices* set(AppServices* services);
};
