#pragma once
// The service's deployment settings, read from one JSON file at start: the signing salt shared with
// the game, the support key, what a new player starts with, the rewards and the database. The
// secrets are never written to the log.
#include <array>
#include <map>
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
    // Gold asked per buy mode, on the level map and in a level: 1 a life, 2 a gate, 12 to 18 a pack
    // of power-up 1 to 7.
    std::map<int, std::array<int, 2>> prices = {{1, {4, 4}},    {2, {48, 48}},  {12, {9, 15}},  {13, {9, 15}},
                                                {14, {15, 21}}, {15, {21, 27}}, {16, {27, 33}}, {17, {21, 27}},
                                                {18, {21, 27}}};
    // 5 more moves (mode 10) or 25 more seconds (mode 11) cost a multiple of these: the n-th in
    // one attempt costs n times as much.
    std::array<int, 2> extensionPrice{12, 15};
    int powerUpPack = 3;        // power-ups in one bought pack
    int powerUpStockLimit = 7;  // no pack is sold while the stock is at this
    // Empty: the SQLite file in the data folder; or a postgres:// URL of a database that several
    // service processes may share. The URL may carry a password: it is never logged.
    std::string database;

    static constexpr size_t kSaltLength = 27;
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // Reads and checks the file at `path`; on failure `error` names the file and the problem.
    static bool load(const std::string& path, ServiceSettings& out, std::string& error);
    // $KELVARA_SERVICE_SETTINGS when set, else the development file of the source tree.
    static std::string defaultPath();
};

}  // namespace service
