#pragma once
// The player's social state kept on the device: game friends, requests and gifts received,
// friends asked today and the help records of the level gates. Each list has its own key in the
// key-value store.
#include <string>
#include <vector>

// A friend who plays the game.
class GameFriendsDM {
public:
    virtual ~GameFriendsDM() = default;
    std::string fuid;
    std::string fname;
    int level = 0;
};

// One level gate: open once enough friends have helped (or it was bought).
class HelpMoldelDM {
public:
    virtual ~HelpMoldelDM() = default;
    bool isp = false;  // open
    int level = 0;
    int usercount = 0;               // helps that open it
    std::vector<std::string> users;  // friends who helped, in arrival order
    bool operator==(const HelpMoldelDM&) const = default;
};

namespace social {

inline constexpr const char* kFriendsKey = "user_friends";
inline constexpr const char* kRequestLifeKey = "user_request_life";
inline constexpr const char* kRequestHelpKey = "user_request_help";
inline constexpr const char* kReceiveLifeKey = "user_receive_life";
inline constexpr const char* kReceiveHelpKey = "user_receive_help";
inline constexpr const char* kDailyRequestLifeKey = "user_daily_request_life";
inline constexpr const char* kDailyRequestHelpKey = "user_daily_request_help";
inline constexpr const char* kHelpKey = "user_help";

// Joins a friend's id and name into one record text, and the separator that splits it again.
inline constexpr const char* kRecordSeparator = "*=tov=*";
std::string recordText(const std::string& fuid, const std::string& fname);

// The gates every player starts with, closed and without helpers.
std::vector<HelpMoldelDM> defaultHelpGates();

}  // namespace social
