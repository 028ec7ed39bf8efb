#pragma once
// The desktop host: what a phone's operating system gives the game, done on a desktop. A stable
// device id kept in the data folder, a device description, the orientation lock of the window,
// opening web pages in the user's browser, and stand-ins for rewarded video and social login
// (they say so in the log). Everything it reports to the game comes on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Scheduler.h"

namespace platform {

// The nine values a social login reports, in the order the game receives them.
struct SocialIdentity {
    std::string token;  // kept by the game, not read
    std::string id;
    std::string fullName;
    std::string firstName;
    std::string lastName;
    std::string unused;  // a value the game ignores
    std::string email;
    std::string gender;
    std::string friendsJson;  // the friends as a JSON array
};

// The host's calls into the game.
struct HostCallbacks {
    std::function<std::string()> backPressed;                      // "1" when the game used the key
    // "1" landscape, "0" portrait, and the window's size in pixels when the report is made.
    std::function<void(const std::string& flag, int width, int height)> orientationChanged;
    std::function<void()> videoWatched;
    std::function<void()> videoClosed;
    std::function<void(const SocialIdentity&)> loginSucceeded;
    std::function<void()> loginFailed;
};

// Starts a program with exactly these arguments (argv[0] is the program, looked up in PATH) and
// without a shell; false when it could not be started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Starts `argv` through posix_spawnp; the child's process id, or -1. The caller reaps it.
int spawnProgram(const std::vector<std::string>& argv);
// Starts `argv` and reaps the child in the background when it ends.
bool launchDetached(const std::vector<std::string>& argv);

class DesktopHost {
public:
    static constexpr double kVideoSeconds = 3;  // the stand-in video "plays" this long
    static constexpr double kLoginSeconds = 0.5;

    // `dataFolder` keeps the device id (the writable data folder of the game).
    explicit DesktopHost(std::string dataFolder);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void setCallbacks(HostCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    // The id of this installation: made once, then read back from the data folder.
    std::string getDeviceId();
    // The operating system, its release and the machine.
    std::string getDeviceInfo() const;

    // While locked, the window does not report a change of orientation; unlocking reports the
    // orientation and the size the window has reached meanwhile.
    void setOrientationLocked(bool locked);
    bool isOrientationLocked() const { return locked_; }
    // The window's drawable size changed.
    void windowResized(int width, int height);
    // The back key (Escape on the desktop); the game's answer, "1" or "0".
    std::string pressBack();

    // Opens an http or https address in the browser through the opener program, the address as
    // its one argument; anything else is refused. False when refused or not started.
    bool openURL(const std::string& url);
    // The program that opens addresses ("xdg-open") and how programs are started.
    void setOpener(std::string program, ProgramLauncher launcher);

    // Stand-in for a rewarded video: nothing is shown; it reports "watched" after kVideoSeconds
    // unless cancelled first, which reports "closed".
    void showVideoAds();
    void cancelVideo();
    bool isVideoShowing() const { return videoTimer_ != 0; }

    // Stand-in for the social network: a login answers with the identity its source gives, or
    // fails when the source gives none or there is no source. The source is asked on the main
    // thread and answers there, at once or later (for example from the network).
    using IdentityAnswer = std::function<void(std::optional<SocialIdentity>)>;
    using IdentitySource = std::function<void(IdentityAnswer answer)>;
    void setIdentitySource(IdentitySource source) { source_ = std::move(source); }
    // A source that answers with `identity` after kLoginSeconds.
    void setSocialIdentity(std::optional<SocialIdentity> identity);
    void login();
    void logout();
    bool isSessionValid() const { return sessionValid_; }

private:
    void reportOrientation(bool landscape);

    std::string dataFolder_;
    std::string deviceId_;
    HostCallbacks callbacks_;
    bool locked_ = false;
    std::optional<bool> windowLandscape_;    // what the window is now
    int windowWidth_ = 0, windowHeight_ = 0;
    std::optional<bool> reportedLandscape_;  // what the game was last told
    std::string openerProgram_ = "xdg-open";
    ProgramLauncher launcher_ = launchDetached;
    TimerId videoTimer_ = 0;
    TimerId loginTimer_ = 0;
    IdentitySource source_;
    bool loginPending_ = false;
    unsigned loginGeneration_ = 0;  // a log-out makes the answer of an earlier login unheard
    // Held by the host alone: an answer that comes after the host has gone finds it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool sessionValid_ = false;
};

}  // namespace platform
