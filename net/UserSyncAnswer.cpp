/*
 * Carries a parsed server answer over into the application's state and its stored records. A full
 * sync replaces the player's data and friend lists, adds new messages and takes over confirmed
 * results, while a message poll uses the message part alone. Both work inside a store batch, and
 * the message reader opens its own even when the sync already has one. The callers check that the
 * answer is an object with a player id before they come here.
 */
#include "net/UserSyncAnswer.h"

#include "app/GameApp.h"
#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"

namespace net {

namespace {

// The stored flag of the guest's first social login (the player record's own key).
constexpr const char* kFirstSocialLoginKey = "user_it";

// Every element of the array member `name` that is an object.
template <class Fn>
void forEachObject(const Json::Value& answer, const char* name, Fn fn) {
    // A member that is not an array counts as an empty list, and elements that are not objects are
    // passed over, so one odd entry does not stop the rest.
    const Json::Value& list = jsontext::member(answer, name);
    if (!list.isArray()) return;
    for (const Json::Value& item : list)
        if (item.isObject()) fn(item);
}

// Every message of the list `name` that names its sender. One without a sender id could not be
// answered, and a gift from nobody would give a life or open a gate for free: it is skipped.
template <class Fn>
void forEachMessage(const Json::Value& answer, const char* name, Fn fn) {
    forEachObject(answer, name, [&](const Json::Value& item) {
        if (jsontext::stringMember(item, "fuid").empty()) {
            KWARN("a message in \"%s\" without a sender id is skipped", name);
            return;
        }
        fn(item);
    });
}

// A stored message keeps the sender's id and name and nothing else of the item. The kind is not in
// the record, since it follows from the list the record goes to.
std::string messageRecordOf(const Json::Value& item) {
    return social::recordText(jsontext::stringMember(item, "fuid"), jsontext::stringMember(item, "fname"));
}

void readPlayer(GameApp& app, const Json::Value& a) {
    UserDM& user = app.user;
    // Anything but 1 reads as a guest, so the type is 0 or 1 from here on.
    user.userType = jsontext::intMember(a, "usertype") == 1 ? 1 : 0;
    user.fuid = jsontext::stringMember(a, "fuid");
    user.gold = jsontext::intMember(a, "gold");
    if (user.userType == 1) {
        // The guest's progress went up with this sync; the social account starts with full lives.
        if (app.isFirstSocialLogin == 1)
            for (int i = 0; i < 5; ++i) app.setPlusLife();
        // Cleared in memory and in the store once a social answer has arrived. Until then a failed
        // sync leaves the flag set, and the next one sends the guest's results again.
        app.isFirstSocialLogin = 0;
        platform::KeyValueStore::getInstance().setIntegerForKey(kFirstSocialLoginKey, 0);
    }
    user.level = jsontext::intMember(a, "level");
    user.fname = jsontext::stringMember(a, "fname");
    user.lname = jsontext::stringMember(a, "lname");
    user.name = jsontext::stringMember(a, "name");
    // The answer counts power-ups from 1 and the array from 0, so index 0 is read from "pow1".
    for (int i = 0; i < UserDM::kPowerUpCount; ++i)
        user.powerUps[i] = jsontext::intMember(a, ("pow" + std::to_string(i + 1)).c_str());
    app.isLiked = jsontext::intMember(a, "islike") != 0;
    app.isRated = jsontext::intMember(a, "israte") != 0;
    user.setRequestTime(jsontext::intMember(a, "requesttime"));
    if (jsontext::boolMember(a, "requesttimedif")) app.resetDailyRequestLifeData();
    if (jsontext::boolMember(a, "requesthelptimedif")) app.resetDailyRequestHelpData();
}

}  // namespace

// Messages are added to what is already stored, not put in its place. Each list is saved after its
// loop, even when nothing was added. The result is true when at least one message was kept: two
// life requests, one of them without a sender, add one record and raise the count by 1.
bool applyMessageLists(GameApp& app, const Json::Value& a) {
    platform::StoreBatch batch(platform::KeyValueStore::getInstance());
    const int before = app.messageCount;
    forEachMessage(a, "lrequests", [&](const Json::Value& item) {
        app.arrayRequestLife.push_back(messageRecordOf(item));
        ++app.messageCount;
    });
    app.saveRequestLifeData();
    forEachMessage(a, "hrequests", [&](const Json::Value& item) {
        app.arrayRequestHelp.push_back(messageRecordOf(item));
        ++app.messageCount;
    });
    app.saveRequestHelpData();
    forEachMessage(a, "helps", [&](const Json::Value& item) {
        // The help is credited on arrival, not when the player opens the message; the record added
        // below is for the messages popup.
        app.creditHelp(jsontext::stringMember(item, "fuid"));
        app.saveHelpData();
        app.arrayReceiveHelp.push_back(messageRecordOf(item));
        ++app.messageCount;
    });
    app.saveReceiveHelpData();
    forEachMessage(a, "lifes", [&](const Json::Value& item) {
        // As with helps, the life is given at once, so handling the message later must not be
        // taken for the moment of the gift.
        app.setPlusLife();
        app.arrayReceiveLife.push_back(messageRecordOf(item));
        ++app.messageCount;
    });
    app.saveReceiveLifeData();
    // The count only rises in this function, so a difference means that something new came in.
    return app.messageCount != before;
}

namespace {

void readConfirmedScores(GameApp& app, const Json::Value& a) {
    ScoreTables& tables = app.activeScores();
    forEachObject(a, "scores", [&](const Json::Value& item) {
        const int level = jsontext::intMember(item, "level");
        // Valid levels run from 0 to kLevels - 1. A result outside is dropped before it is used as
        // a position in the tables, and the remaining results are still read.
        if (level < 0 || level >= ScoreTables::kLevels) {
            KWARN("user sync: a confirmed result of level %d is outside the score tables; skipped", level);
            return;
        }
        app.openHelpGatesOfLevel(level);
        tables.setConfirmedResult(level, jsontext::intMember(item, "scores"), jsontext::intMember(item, "stars"));
    });
}

GameFriendsDM friendOf(const Json::Value& item) {
    GameFriendsDM f;
    f.fname = jsontext::stringMember(item, "fname");
    f.fuid = jsontext::stringMember(item, "fuid");
    f.level = jsontext::intMember(item, "level");
    return f;
}

// The lists are emptied first, so an answer without "friends" or "fbfriends" leaves them empty
// instead of keeping old entries. Friends of both kinds also go into the total, keyed by id.
void readFriends(GameApp& app, const Json::Value& a) {
    app.arrayGameTotalFriends.clear();
    app.arrayGameFriends.clear();
    app.arrayGameFBFriends.clear();
    forEachObject(a, "friends", [&](const Json::Value& item) {
        app.arrayGameFriends.push_back(friendOf(item));
        app.arrayGameTotalFriends.emplace(app.arrayGameFriends.back().fuid, app.arrayGameFriends.back());
    });
    forEachObject(a, "fbfriends", [&](const Json::Value& item) {
        app.arrayGameFBFriends.push_back(friendOf(item));
        app.arrayGameTotalFriends.emplace(app.arrayGameFBFriends.back().fuid, app.arrayGameFBFriends.back());
    });
}

}  // namespace

void applyUserSyncAnswer(GameApp& app, const Json::Value& answer) {
    // Every record the answer touches is written in one step: a cut leaves the old state or the new.
    platform::StoreBatch batch(platform::KeyValueStore::getInstance());
    // The player comes first, so the user type is already the answer's when the score table is
    // picked for the confirmed results.
    readPlayer(app, answer);
    applyMessageLists(app, answer);
    readConfirmedScores(app, answer);
    readFriends(app, answer);
    // User and friend data are saved last, after the readers have made their changes, and still
    // inside the batch opened above.
    app.isConnected = true;
    app.saveUserData();
    app.saveFriendsData();
}

}  // namespace net
