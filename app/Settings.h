#pragma once
// Deployment settings read at start from one JSON file: the base URLs, the salts and the support
// key. They are never literals in code and never written to the log.
#include <string>

struct Settings {
    std::string configBaseUrl;   // the configuration endpoint is appended to it
    std::string supportBaseUrl;  // the support endpoint is appended to it
    std::string socialBaseUrl;   // the social network's service: login and profile pictures
    std::string signingSalt;     // 27 characters, shared with the service
    std::string levelSalt;       // 23 characters, shared with the level-signing tool
    std::string supportKey;      // 27 characters, the support service's access key
    // The pages the gold popup's rows open; optional (without one the row opens no page).
    std::string socialPagePath;   // the game's page on the social network, below socialBaseUrl
    std::string iosStoreUrl;      // the store listing on iOS
    std::string androidStoreUrl;  // the store listing elsewhere

    static constexpr size_t kSigningSaltLength = 27;
    static constexpr size_t kLevelSaltLength = 23;
    static constexpr size_t kSupportKeyLength = 27;

    // Settings files above this are refused unread; the shipped one is well under 1 KB.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Reads and checks the file at `path`. On failure `error` names the file and what is wrong.
    static bool load(const std::string& path, Settings& out, std::string& error);
    // $KELVARA_SETTINGS when set, else the file shipped with the source tree.
    static std::string defaultPath();

    // The settings of this process (loaded by the application or the tools at start).
    static const Settings& current();
    static void setCurrent(Settings s);

    // From now on setCurrent points the base URLs at `root` (the command line's service); empty
    // keeps the file's addresses.
    static void overrideServiceRoot(std::string root);

    // Points the three base URLs at one service root (ending in '/'): configuration at the root,
    // support at "support/", the social network at "social/".
    void useServiceRoot(const std::string& root);
};
