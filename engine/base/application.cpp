/*
 * Keeps a pointer to the newest application object and runs the start: context attributes first,
 * then the launch, then the director's main loop.
 */
#include "engine/base/application.h"

#include "engine/base/director.h"
#include "engine/platform/log.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    if (g_app) logWarn("Application: a second application replaces the first");
    g_app = this;
}

Application::~Application() {
    // An older application may be destroyed after a newer one took over; the newer one stays
    // registered.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() {
    return g_app;
}

int Application::run(const std::function<bool()>& keepRunning) {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;
    Director::instance().runMainLoop(keepRunning);
    return 0;
}

}  // namespace eng
