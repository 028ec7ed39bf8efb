#include "platform/host/DesktopHost.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/base/Log.h"
#include "platform/system/Director.h"
#include "platform/system/FileUtils.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr size_t kDeviceIdLength = 32;

// Accepts only the form newDeviceId writes, 32 lower-case hex digits; isxdigit alone would let
// upper case through.
bool isDeviceId(const std::string& s) {
    if (s.size() != kDeviceIdLength) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string newDeviceId() {
    static const char* digits = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    while (id.size() < kDeviceIdLength) {
        uint32_t bits = entropy();
        // Each 32-bit draw yields eight digits, lowest four bits first, so four draws fill the 32
        // characters.
        for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i, bits >>= 4) id += digits[bits & 15];
    }
    return id;
}

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool hasControlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

// Returns the process id, or -1 on failure. The child is not waited for here; that is left to the
// caller.
int spawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the call. The list must end in a null pointer,
    // added below.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the return value and not in errno, so strerror is given err.
    int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        KERROR("cannot start %s: %s", argv[0].c_str(), std::strerror(err));
        return -1;
    }
    return int(pid);
}

bool launchDetached(const std::vector<std::string>& argv) {
    int pid = spawnProgram(argv);
    if (pid < 0) return false;
    // Something must wait for the child, or it would stay a zombie after it ends; a thread of its
    // own does so without holding up the caller. It captures only the pid, so it depends on no
    // other object.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

DesktopHost::DesktopHost(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
    // File names are appended directly to the folder, so it must end in a slash. An empty folder
    // stays empty, which makes the paths relative to the working directory.
    if (!dataFolder_.empty() && dataFolder_.back() != '/') dataFolder_ += '/';
}

DesktopHost::~DesktopHost() {
    // The timers capture this, so they must not fire once the object is gone.
    if (Director* d = Director::getInstance()) d->getScheduler().unscheduleAllForOwner(this);
}

// --- device ---

std::string DesktopHost::getDeviceId() {
    // After the first call the id comes from memory, so it stays the same for the run even if the
    // file could not be written.
    if (!deviceId_.empty()) return deviceId_;
    namespace fs = std::filesystem;
    std::string path = dataFolder_ + kDeviceIdFile;
    std::string text;
    if (readWholeFile(path, text)) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (isDeviceId(text)) return deviceId_ = text;
        // Kept aside, not overwritten: whoever broke it may want to see it.
        std::error_code ec;
        fs::rename(path, path + ".invalid", ec);
        KERROR("device id file %s is not a device id; kept as %s.invalid and a new id made", path.c_str(),
               path.c_str());
    }
    deviceId_ = newDeviceId();
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    // Written under a second name and renamed afterwards, so that a run cut short while writing
    // leaves no half-written id under the real name. The inner block closes the stream before the
    // rename.
    std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << deviceId_ << '\n';
        out.flush();
        if (!out) KERROR("cannot write the device id file %s; the id holds for this run only", temp.c_str());
    }
    fs::rename(temp, path, ec);
    if (ec) KERROR("cannot keep the device id in %s: %s", path.c_str(), ec.message().c_str());
    return deviceId_;
}

std::string DesktopHost::getDeviceInfo() const {
    utsname u{};
    if (uname(&u) != 0) return "desktop";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// --- orientation and back key ---

void DesktopHost::setOrientationLocked(bool locked) {
    locked_ = locked;
    // Catches up on a turn made under the lock. If 800x600 was reported and the window became
    // 600x800 while locked, unlocking reports portrait; had it been turned back before, nothing is
    // reported.
    if (!locked_ && windowLandscape_ && reportedLandscape_ && *windowLandscape_ != *reportedLandscape_)
        reportOrientation(*windowLandscape_);
}

void DesktopHost::windowResized(int width, int height) {
    // A square window counts as landscape.
    bool landscape = width >= height;
    windowLandscape_ = landscape;
    windowWidth_ = width;
    windowHeight_ = height;
    if (!reportedLandscape_) {
        // The first size is the one the game chose its class from.
        reportedLandscape_ = landscape;
        return;
    }
    // Resizes that keep the orientation are not reported, but their size is stored above and goes
    // out with the next report.
    if (!locked_ && landscape != *reportedLandscape_) reportOrientation(landscape);
}

void DesktopHost::reportOrientation(bool landscape) {
    reportedLandscape_ = landscape;
    if (callbacks_.orientationChanged) callbacks_.orientationChanged(landscape ? "1" : "0", windowWidth_, windowHeight_);
}

// With no handler set the answer is "0".
std::string DesktopHost::pressBack() { return callbacks_.backPressed ? callbacks_.backPressed() : "0"; }

// --- browser ---

void DesktopHost::setOpener(std::string program, ProgramLauncher launcher) {
    openerProgram_ = std::move(program);
    launcher_ = std::move(launcher);
}

bool DesktopHost::openURL(const std::string& url) {
    // The address goes to an outside program, so other schemes, such as file:, are refused before
    // it is started.
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        KWARN("refusing to open an address that is not http or https");
        return false;
    }
    if (hasControlCharacter(url)) {
        KWARN("refusing to open an address with control characters");
        return false;
    }
    // Program and address are separate arguments, so the address needs no quoting for a shell. An
    // unset launcher counts as a failure.
    if (!launcher_ || !launcher_({openerProgram_, url})) {
        KERROR("could not start %s to open a web page", openerProgram_.c_str());
        return false;
    }
    return true;
}

// --- rewarded video stand-in ---

void DesktopHost::showVideoAds() {
    Director* d = Director::getInstance();
    if (!d) {
        KERROR("rewarded video stand-in: no director to time the video");
        return;
    }
    // A request made while a video is being timed is ignored, so that the two give a single
    // report.
    if (videoTimer_) return;
    KLOG("rewarded video stand-in: no video is shown; it counts as watched in %.0f s unless cancelled", kVideoSeconds);
    videoTimer_ = d->getScheduler().schedule(
        [this] {
            // Cleared before the callback, so that a handler asking for the next video is not
            // turned away by the check above.
            videoTimer_ = 0;
            KLOG("rewarded video stand-in: reporting the video as watched");
            if (callbacks_.videoWatched) callbacks_.videoWatched();
        },
        kVideoSeconds, 0, 0, this);
}

void DesktopHost::cancelVideo() {
    if (!videoTimer_) return;
    if (Director* d = Director::getInstance()) d->getScheduler().unschedule(videoTimer_);
    // Also cleared before its callback, for the same reason.
    videoTimer_ = 0;
    KLOG("rewarded video stand-in: reporting the video as closed");
    if (callbacks_.videoClosed) callbacks_.videoClosed();
}

// --- social login stand-in ---

void DesktopHost::setSocialIdentity(std::optional<SocialIdentity> identity) {
    if (!identity) {
        source_ = nullptr;
        return;
    }
    // The source keeps its own copy of the identity and answers through the scheduler, so that
    // login returns before the answer comes, as with a real network.
    source_ = [this, who = std::move(*identity)](IdentityAnswer answer) {
        Director* d = Director::getInstance();
        if (!d) return answer(std::nullopt);
        // A newer request replaces the timer of an earlier one, whose answer then never comes.
        d->getScheduler().unschedule(loginTimer_);
        loginTimer_ = d->getScheduler().schedule(
            [this, who, answer] {
                loginTimer_ = 0;
                answer(who);
            },
            kLoginSeconds, 0, 0, this);
    };
}

void DesktopHost::login() {
    if (loginPending_) return;
    KLOG("social login stand-in: no social network is asked; the configured identity answers");
    if (!source_) {
        KWARN("social login stand-in: no identity is configured; the login fails");
        if (callbacks_.loginFailed) callbacks_.loginFailed();
        return;
    }
    // Set before the source is called, because a source may answer at once, as the one above does
    // without a Director; set afterwards, it would stay true and block later logins.
    loginPending_ = true;
    const unsigned generation = ++loginGeneration_;
    source_([this, generation, alive = std::weak_ptr<int>(alive_)](std::optional<SocialIdentity> who) {
        // The weak pointer is tested first, since the generation is a member and may be read only
        // while the host exists. A login started as generation 1 is ignored once logout has raised
        // the count to 2.
        if (alive.expired() || generation != loginGeneration_) return;
        loginPending_ = false;
        if (!who) {
            KWARN("social login stand-in: the identity could not be obtained; the login fails");
            if (callbacks_.loginFailed) callbacks_.loginFailed();
            return;
        }
        sessionValid_ = true;
        if (callbacks_.loginSucceeded) callbacks_.loginSucceeded(*who);
    });
}

void DesktopHost::logout() {
    if (loginTimer_) {
        if (Director* d = Director::getInstance()) d->getScheduler().unschedule(loginTimer_);
        loginTimer_ = 0;
    }
    // Needed besides stopping the timer, as an answer already handed out by a source could still
    // arrive and log the player in again.
    ++loginGeneration_;
    loginPending_ = false;
    sessionValid_ = false;
    KLOG("social login stand-in: logged out");
}

}  // namespace platform
