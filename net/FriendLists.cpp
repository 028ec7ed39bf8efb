/*
 * Builds JSON texts of friend ids and results from the application's state, which it reads without
 * changing. Two appenders fill a shared array, and the friend functions differ in which of them
 * they run and whether the player's own id closes the list.
 */
#include "net/FriendLists.h"

#include "app/GameApp.h"
#include "app/JsonText.h"

namespace net {

namespace {
void appendGameFriends(const GameApp& app, Json::Value& ids) {
    for (const GameFriendsDM& f : app.arrayGameFriends)
        if (f.fuid != app.user.fuid) ids.append(f.fuid);
}
void appendSocialFriends(const GameApp& app, Json::Value& ids) {
    for (const FBFriendsDM& f : app.arrayFBFriends) ids.append(f.id);
}
}  // namespace

std::string friendListJson(const GameApp& app) {
    Json::Value ids(Json::arrayValue);
    appendGameFriends(app, ids);
    appendSocialFriends(app, ids);
    ids.append(app.user.fuid);
    return jsontext::write(ids);
}

std::string gameFriendIdsJson(const GameApp& app) {
    Json::Value ids(Json::arrayValue);
    appendGameFriends(app, ids);
    return jsontext::write(ids);
}

std::string socialFriendIdsJson(const GameApp& app) {
    Json::Value ids(Json::arrayValue);
    appendSocialFriends(app, ids);
    return jsontext::write(ids);
}

std::string unsentScoresJson(const GameApp& app) {
    const bool social = app.user.userType == 1;
    const bool handOver = social && app.isFirstSocialLogin == 1;
    // The hand-over reads the guest's table although the player is already social, because that is
    // where the earlier progress lies.
    const ScoreTables& tables = social && !handOver ? app.socialScores : app.guestScores;
    Json::Value list(Json::arrayValue);
    for (int level = 0; level < ScoreTables::kLevels; ++level) {
        // The hand-over tests for a best above 0, so a guest's 300 on level 4 is listed even when
        // it was sent before; otherwise only unsent levels pass.
        if (handOver ? tables.best(level) <= 0 : !tables.unsent(level)) continue;
        Json::Value item(Json::objectValue);
        item["level"] = level;
        item["scores"] = tables.best(level);
        item["stars"] = tables.stars(level);
        list.append(item);
    }
    return jsontext::write(list);
}

}  // namespace net
