#pragma once
// The service's deployment settings, read from one JSON file at start: the signing salt shared with
// the game, the support key, what a new player starts with and the rewards. The secrets are never
// written to the log.
#include <array>
#include <string>

namespace service {

struct ServiceSettings {
    std::string signingSalt;  // 27 characters, the same text the game signs with
    std::string supportKey;   // 27 characters, carried by support posts as "kdata"
    int startingGold = 10;
    std::array<int, 7> startingPowerUps{};
    int likeReward = 10;
    int rateReward = 10;
    int iosLikeRateShow = 1;  // 1 lets iOS devices offer the like and rate rows
    int requestWaitSeconds = 86400;  // how long a friend asked for a life or help may not be asked again

    static constexpr size_t kSaltLength = 27;
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Reads and checks the file at `path`; on failure `error` names the file and the problem.
    static bool load(const std::string& path, ServiceSettings& out, std::string& error);
    // $KELVARA_SERVICE_SETTINGS when set, else the development file of the source tree.
    static std::string defaultPath();
};

}  // namespace service
