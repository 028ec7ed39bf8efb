// BaseLayer: the scores of a won level and the friends' scores of a level.
#include "app/BaseLayer.h"
#include "app/GameApp.h"
#include "app/JsonText.h"
#include "net/FriendLists.h"
#include "net/ServiceRequests.h"
#include "platform/base/Log.h"

using namespace platform;

namespace {
// The answer as a JSON object; false for a failed, empty or unusable answer.
bool answerObject(const HttpResponse& response, Json::Value& out) {
    // The tests run left to right, so an empty body is never parsed. After false, `out` may still
    // hold a parsed value that is not an object, so read it only after true.
    return response.succeeded && !response.body.empty() && jsontext::parse(response.body, out) && out.isObject();
}

// Appends in the answer's order and does not clear, so callers empty the list first. A missing or
// non-array "scores" adds nothing.
void readScores(const Json::Value& answer, std::vector<ScoresDM>& list) {
    const Json::Value& rows = jsontext::member(answer, "scores");
    if (!rows.isArray()) return;
    for (const Json::Value& row : rows) {
        ScoresDM s;
        s.fuid = jsontext::stringMember(row, "fuid");
        s.fname = jsontext::stringMember(row, "fname");
        s.score = jsontext::intMember(row, "score");
        list.push_back(s);
    }
}
}  // namespace

// The result goes into the local tables before the connection is looked at, so a level won offline
// is kept. The upload then carries the values passed in, not what the tables hold afterwards.
void BaseLayer::httpSendScores(int level, int score, int stars) {
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    if (!app->activeScores().recordResult(level, score, stars)) {
        KERROR("level %d is outside the score tables; its result is not recorded", level);
        return;
    }
    // Unsent, the result stays flagged, so the next user sync carries it.
    if (!app->isConnected) return;
    net::ScoreUploadValues v;
    v.fuid = app->user.fuid;
    v.score = score;
    v.level = level;
    v.stars = stars;
    v.fname = app->user.fname;
    v.lname = app->user.lname;
    v.name = app->user.name;
    v.friendsJson = net::friendListJson(*app);
    // The callback captures this scene; onExitTransitionDidStart releases the slot before the
    // scene goes.
    sendScoresRequest.send(net::makeHttpRequest(
        net::ServiceRequests::current().userScores(v),
        [this](HttpRequest* c, const HttpResponse& r) { onhttpSendScoresCompleted(c, r); }));
}

void BaseLayer::onhttpSendScoresCompleted(HttpRequest*, const HttpResponse& response) {
    // A failed request keeps the previous leaderboard, while a successful one with an unusable
    // body leaves it empty, because the list is cleared in between.
    if (!response.succeeded) return;
    arrayScores.clear();
    Json::Value answer;
    GameApp* app = GameApp::getInstance();
    // An answer without a "fuid" does not count as a confirmation: the level is not marked as sent
    // and no scores are read.
    if (!app || !answerObject(response, answer) || jsontext::stringMember(answer, "fuid").empty()) return;
    const int level = jsontext::intMember(answer, "level");
    // The level comes from the answer, so it is checked against 0 to kLevels - 1 before it selects
    // a table entry. Out of range, nothing is marked, but the scores are still read.
    if (level >= 0 && level < ScoreTables::kLevels) {
        app->activeScores().markSent(level);
        // Saved at once, so that the confirmation is not held in memory alone.
        app->saveUserData();
    }
    readScores(answer, arrayScores);
}

void BaseLayer::httpGetScores(int level) {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) return;
    getScoresRequest.send(net::makeHttpRequest(
        net::ServiceRequests::current().getScores(level, net::friendListJson(*app)),
        [this](HttpRequest* c, const HttpResponse& r) { onhttpGetScoresCompleted(c, r); }));
}

void BaseLayer::onhttpGetScoresCompleted(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    if (!response.succeeded) return;
    // As with the upload, only a successful request replaces the list, but here no "fuid" is
    // required.
    arrayScores.clear();
    if (answerObject(response, answer)) readScores(answer, arrayScores);
}
