#pragma once
// What an accepted users.php answer changes: the player record, the messages and gifts from
// friends, the confirmed results and the friend tables, stored in one step of the store.
#include <json/json.h>

class GameApp;

namespace net {

// `answer` is an object with a "fuid"; the application ends connected.
void applyUserSyncAnswer(GameApp& app, const Json::Value& answer);
// The friends' requests and gifts of a sync or poll answer ("lrequests", "hrequests", "helps",
// "lifes"): recorded, credited and stored, one unread message each. True when there was any.
bool applyMessageLists(GameApp& app, const Json::Value& answer);

}  // namespace net
