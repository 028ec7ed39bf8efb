// userscores.php and getscores.php: a won level's result, and the leaderboard of a level among
// the player's friends.
#include <algorithm>
#include <climits>

#include "app/JsonText.h"
#include "server/GameService.h"
#include "server/RequestValues.h"

namespace service {

namespace {

// Keeps the order of `rows`, so the store's best-first ranking reaches the game unchanged.
Json::Value leaderRows(const std::vector<LeaderRow>& rows) {
    Json::Value a(Json::arrayValue);
    for (const LeaderRow& r : rows) {
        Json::Value o(Json::objectValue);
        o["fuid"] = r.fuid;
        o["fname"] = r.fname;
        o["score"] = r.score;
        a.append(o);
    }
    return a;
}

}  // namespace

// Checks run from the cheapest to the storage: presence of the fields, signature, then each value.
// Nothing is stored until all of them have passed, so an answer of 400 or 403 leaves the player's
// results as they were.
ServiceAnswer GameService::userScores(const FormFields& f) {
    const char* path = "userscores.php";
    std::string missing =
        firstMissing(f, {"fuid", "scores", "level", "stars", "fname", "lname", "name", "friends", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"fuid", "friends", "scores", "level", "stars"}, true))
        return refuse(path, 403, "bad signature");

    ScoreUpload u;
    u.fuid = f.get("fuid");
    u.fname = f.get("fname");
    u.lname = f.get("lname");
    u.name = f.get("name");
    std::vector<std::string> friends;
    if (!isPlayerId(u.fuid)) return refuse(path, 400, "bad fuid");
    // The numbers are parsed straight into the upload; zero stars and a zero score are accepted,
    // but level 0 is not.
    if (!parseInt(f.get("scores"), 0, INT_MAX, u.result.score) ||
        !parseInt(f.get("level"), 1, kMaxLevel, u.result.level) ||
        !parseInt(f.get("stars"), 0, kMaxStars, u.result.stars))
        return refuse(path, 400, "bad score, level or stars");
    if (!isText(u.fname, kMaxNameLength) || !isText(u.lname, kMaxNameLength) || !isText(u.name, kMaxNameLength))
        return refuse(path, 400, "bad name");
    if (!parseIdList(f.get("friends"), friends)) return refuse(path, 400, "bad friend list");

    bool known = false;
    // Two different failures: a false return means the storage did not do its work (503), while
    // `known` false means it did but has no such player (404).
    if (!store_.recordScore(u, known)) return refuse(path, 503, "storage unavailable");
    if (!known) return refuse(path, 404, "unknown player");
    // The player's own row belongs on the leaderboard. The id is added only when the game did not
    // list it already, which keeps the ids distinct; the list can thus grow to one more than
    // kMaxIdList.
    if (std::find(friends.begin(), friends.end(), u.fuid) == friends.end()) friends.push_back(u.fuid);
    std::vector<LeaderRow> rows;
    // A separate store operation from recordScore: a 503 from here leaves the new result stored,
    // and repeating the request just offers the same result again.
    if (!store_.leaderboard(u.result.level, friends, rows)) return refuse(path, 503, "storage unavailable");
    Json::Value a(Json::objectValue);
    a["fuid"] = u.fuid;
    a["level"] = u.result.level;
    a["scores"] = leaderRows(rows);
    return {200, "application/json", jsontext::write(a)};
}

// Only reads from the store. No player id is among the required fields and none is added to the
// list, unlike in userScores, so a player shows up in the rows only if `friends` names them.
ServiceAnswer GameService::getScores(const FormFields& f) {
    const char* path = "getscores.php";
    std::string missing = firstMissing(f, {"level", "friends", "hdata"});
    if (!missing.empty()) return refuse(path, 400, "missing field " + missing);
    if (!signatureHolds(f, {"friends", "level"}, true)) return refuse(path, 403, "bad signature");
    int level = 0;
    std::vector<std::string> friends;
    // Level and list are both checked before the store is asked, so it sees a level from 1 to
    // kMaxLevel and at most kMaxIdList distinct ids.
    if (!parseInt(f.get("level"), 1, kMaxLevel, level)) return refuse(path, 400, "bad level");
    if (!parseIdList(f.get("friends"), friends)) return refuse(path, 400, "bad friend list");
    std::vector<LeaderRow> rows;
    if (!store_.leaderboard(level, friends, rows)) return refuse(path, 503, "storage unavailable");
    Json::Value a(Json::objectValue);
    a["level"] = level;
    a["scores"] = leaderRows(rows);
    return {200, "application/json", jsontext::write(a)};
}

}  // namespace service
