// The app's entry points the platform calls: launch, going to the background and coming back.
#pragma once

#include <functional>

namespace eng {

// One application object at a time; constructing it makes it the instance.
class Application {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Builds the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Launches, then runs the director's main loop until keepRunning returns false. Returns 0, or 1
    // when the launch failed.
    int run(const std::function<bool()>& keepRunning);
    // For the platform layer (and tests): the app went to the background or came back.
    void enterBackground() { applicationDidEnterBackground(); }
    void enterForeground() { applicationWillEnterForeground(); }
};

}  // namespace eng
