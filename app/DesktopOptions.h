#pragma once
// The command line of the desktop executable: the launch options the application reads, and how
// the game is shown (a window of a chosen size, or an off-screen run that ends in a screenshot).
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/base/Geometry.h"

struct DesktopOptions {
    static constexpr int kMaxScreenSide = 8192;
    static constexpr double kMaxSeconds = 3600;

    LaunchOptions launch;
    // The social id the login stand-in logs in at the service's social stand-in (--social-identity).
    std::string socialId;
    // The game service root (--service URL): configuration at URL, support at URL "support/",
    // the social stand-in at URL "social/". Empty: the settings file's addresses.
    std::string serviceRoot;
    // The window's size in pixels, which picks the screen class.
    platform::Size screen{960, 540};
    // Off-screen: no window; `seconds` of simulated time, then `screenshot` is written.
    bool offscreen = false;
    double seconds = -1;
    std::string screenshot;
};

enum class DesktopParse { Run, Help, Refused };

// Reads `args` (without the program name) into `out`. On Refused, `error` says why.
DesktopParse parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
// The usage text.
const char* desktopUsage();
