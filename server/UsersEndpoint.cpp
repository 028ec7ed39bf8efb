// users.php: the game's sign-in and sync. The answer is the player's authoritative state.
#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "server/GameService.h"
#include "server/MailAnswer.h"
#include "server/RequestValues.h"
#include "server/Signature.h"

namespace service {

namespace {

constexpr const char* kPath = "users.php";
constexpr size_t kMaxGenderLength = 32;

Json::Value friendList(const std::vector<FriendEntry>& list) {
    Json::Value a(Json::arrayValue);
    for (const FriendEntry& f : list) {
        Json::Value o(Json::objectValue);
        o["fuid"] = f.fuid;
        o["fname"] = f.fname;
        o["level"] = f.level;
        a.append(o);
    }
    return a;
}

Json::Value syncAnswer(const SyncResult& r, int64_t now) {
    const PlayerState& p = r.player;
    Json::Value a(Json::objectValue);
    a["fuid"] = p.fuid;
    a["usertype"] = p.userType;
    a["gold"] = p.gold;
    a["level"] = p.level;
    a["fname"] = p.fname;
    a["lname"] = p.lname;
    a["name"] = p.name;
    for (int i = 0; i < 7; ++i) a["pow" + std::to_string(i + 1)] = p.powerUps[i];
    a["islike"] = p.liked ? 1 : 0;
    a["israte"] = p.rated ? 1 : 0;
    a["requesttime"] = Json::Int64(now);
    a["requesttimedif"] = r.lifeRequestWaitOver;
    a["requesthelptimedif"] = r.helpRequestWaitOver;
    putMail(a, r.mail);
    Json::Value scores(Json::arrayValue);
    for (const ScoreEntry& e : r.scores) {
        Json::Value o(Json::objectValue);
        o["level"] = e.level;
        o["scores"] = e.score;
        o["stars"] = e.stars;
        scores.append(o);
    }
    a["scores"] = scores;
    a["friends"] = friendList(r.friends);
    a["fbfriends"] = friendList(r.fbfriends);
    return a;
}

}  // namespace

ServiceAnswer GameService::users(const FormFields& f) {
    std::string missing = firstMissing(f, {"fuid", "fname", "lname", "name", "email", "gender", "platform",
                                           "usertype", "scores", "udid", "friends", "fbfriends", "hdata"});
    if (!missing.empty()) return refuse(kPath, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid"}, true)) return refuse(kPath, 403, "bad signature");

    SyncRequest r;
    r.fuid = f.get("fuid");
    r.fname = f.get("fname");
    r.lname = f.get("lname");
    r.name = f.get("name");
    r.email = f.get("email");
    r.gender = f.get("gender");
    r.udid = f.get("udid");
    std::vector<std::string> gameFriends;
    if (!isPlayerId(r.fuid)) return refuse(kPath, 400, "bad fuid");
    if (!isText(r.fname, kMaxNameLength) || !isText(r.lname, kMaxNameLength) || !isText(r.name, kMaxNameLength))
        return refuse(kPath, 400, "bad name");
    if (!isText(r.email, kMaxEmailLength) || !isText(r.gender, kMaxGenderLength) ||
        !isText(r.udid, kMaxNameLength))
        return refuse(kPath, 400, "bad email, gender or udid");
    if (!parseInt(f.get("platform"), 0, 99, r.platform) || !parseInt(f.get("usertype"), 0, 1, r.userType))
        return refuse(kPath, 400, "bad platform or usertype");
    if (!parseScoreList(f.get("scores"), r.scores)) return refuse(kPath, 400, "bad scores");
    // The game friends the device knows come from an earlier answer; the service keeps its own.
    if (!parseIdList(f.get("friends"), gameFriends) || !parseIdList(f.get("fbfriends"), r.fbfriends))
        return refuse(kPath, 400, "bad friend list");

    r.now = now();
    r.requestWaitSeconds = settings_.requestWaitSeconds;
    r.start.gold = settings_.startingGold;
    r.start.powerUps = settings_.startingPowerUps;
    SyncResult result;
    if (!store_.sync(r, result)) return refuse(kPath, 503, "storage unavailable");
    return {200, "application/json", jsontext::write(syncAnswer(result, r.now))};
}

}  // namespace service
