/*
 * Registers the latest constructed application as the process-wide instance and supplies the
 * default hooks; the platform is fixed at compile time.
 */
#include "platform/system/Application.h"

#include "platform/base/Log.h"

namespace platform {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) KERROR("a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // An object that was already replaced must not clear the pointer to its successor.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

SurfaceAttributes Application::getSurfaceAttributes() const { return {}; }

void Application::applicationScreenSizeChanged(int, int) {}

TargetPlatform Application::getTargetPlatform() const {
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(__APPLE__)
    return TargetPlatform::MacOS;
#elif defined(_WIN32)
    return TargetPlatform::Windows;
#else
    return TargetPlatform::Linux;
#endif
}

}  // namespace platform
