// Kelvara on the desktop: reads the launch options, sets up the engine and the desktop host, and
// runs the game. Until the window backend exists the frames run without drawing.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/DesktopHostBinding.h"
#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "platform/base/Log.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"

using namespace platform;

namespace {

volatile std::sig_atomic_t g_stop = 0;

void usage() {
    std::fprintf(stderr,
                 "usage: kelvara [--mode 0|1|2] [--level FILE] [--result-folder DIR] [--result-prefix TEXT]\n"
                 "               [--settings FILE] [--social-identity FILE]\n"
                 "  --mode             0 play (default), 1 test play of --level, 2 balancing run of --level\n"
                 "  --social-identity  the identity the desktop social-login stand-in answers with\n");
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string identityFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--mode" && (value == "0" || value == "1" || value == "2")) {
            options.playMode = value[0] - '0';
        } else if (arg == "--level") {
            if (!readWholeFile(value, options.testLevelText)) {
                std::fprintf(stderr, "kelvara: cannot read the level file %s\n", value.c_str());
                return 2;
            }
        } else if (arg == "--result-folder") {
            options.resultFolder = value;
        } else if (arg == "--result-prefix") {
            options.resultPrefix = value;
        } else if (arg == "--settings") {
            options.settingsPath = value;
        } else if (arg == "--social-identity") {
            identityFile = value;
        } else {
            usage();
            return 2;
        }
    }
    if (options.playMode != 0 && options.testLevelText.empty()) {
        std::fprintf(stderr, "kelvara: modes 1 and 2 need --level\n");
        return 2;
    }

    Director director(std::make_unique<RealClock>(), std::make_unique<View>("My Game", Size(960, 640)));
    DesktopHost desktop(FileUtils::getInstance().getWritablePath());
    if (!identityFile.empty()) desktop.setSocialIdentity(host::loadSocialIdentity(identityFile));
    host::bindDesktopHost(desktop);

    GameApp app(std::move(options));
    if (!app.applicationDidFinishLaunching()) {
        host::clearMethods();
        return 1;
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    auto frame = std::chrono::duration<double>(director.getAnimationInterval());
    while (!g_stop) {
        std::this_thread::sleep_for(frame);
        director.advance(director.getAnimationInterval());
    }
    app.applicationDidEnterBackground();
    host::clearMethods();
    return 0;
}
