// GameApp: the stored social lists — friends, requests and gifts, today's requests, help gates —
// and the rules that open the gates.
#include "app/GameApp.h"
#include "app/JsonText.h"
#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"
#include "profile/RefusedText.h"

using platform::KeyValueStore;

namespace {

void storeJson(const char* key, const Json::Value& value) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setStringForKey(key, jsontext::write(value));
    store.flush();
}

// The stored array under `key`: an empty array when nothing is stored or the text is refused.
Json::Value storedArray(const char* key) {
    // An empty result also covers a text too long to read, which readStoredText() has already set
    // aside, so the empty case below refuses nothing.
    std::string text = readStoredText(key);
    Json::Value root;
    if (text.empty()) return Json::Value(Json::arrayValue);
    if (!jsontext::parse(text, root) || !root.isArray()) {
        // The text is kept here because the caller's next save writes a new array over the same
        // key.
        keepRefusedText(key, text, "not a JSON array");
        return Json::Value(Json::arrayValue);
    }
    return root;
}

void saveTexts(const char* key, const std::vector<std::string>& list) {
    Json::Value array(Json::arrayValue);
    for (const std::string& s : list) array.append(s);
    storeJson(key, array);
}

// Returns the number of entries loaded. Elements of the wrong kind cannot be records; here and in
// the object lists below they are skipped (and logged) rather than read as empty records.
int loadTexts(const char* key, std::vector<std::string>& list) {
    // Loading replaces the list; whatever it held in memory is dropped even when nothing usable is
    // stored.
    list.clear();
    Json::Value array = storedArray(key);
    for (const Json::Value& v : array) {
        if (v.isString()) list.push_back(v.asString());
        else KWARN("stored \"%s\": an element that is not a text is skipped", key);
    }
    // Skipped elements are not counted, so the message counter built from this number matches the
    // list.
    return int(list.size());
}

// The member names here must stay the same as those helpGateOf() reads, or saved gates come back
// without their values.
Json::Value helpRecordOf(const HelpMoldelDM& gate) {
    Json::Value r(Json::objectValue);
    r["isp"] = gate.isp;
    r["level"] = gate.level;
    r["usercount"] = gate.usercount;
    Json::Value users(Json::arrayValue);
    for (const std::string& id : gate.users) users.append(id);
    r["users"] = users;
    return r;
}

HelpMoldelDM helpGateOf(const Json::Value& r) {
    HelpMoldelDM gate;
    gate.isp = jsontext::boolMember(r, "isp");
    gate.level = jsontext::intMember(r, "level");
    gate.usercount = jsontext::intMember(r, "usercount");
    const Json::Value& users = jsontext::member(r, "users");
    // A `users` member that is not an array adds no ids, while the rest of the gate is still read.
    if (users.isArray())
        for (const Json::Value& id : users) gate.users.push_back(jsontext::toString(id));
    return gate;
}

}  // namespace

void GameApp::saveFriendsData() {
    Json::Value array(Json::arrayValue);
    for (const GameFriendsDM& f : arrayGameFriends) {
        Json::Value item(Json::objectValue);
        item["fname"] = f.fname;
        item["fuid"] = f.fuid;
        item["level"] = f.level;
        array.append(item);
    }
    storeJson(social::kFriendsKey, array);
}

void GameApp::loadFriendsData() {
    arrayGameFriends.clear();
    // The loop keeps the returned array alive until it ends, so `item` may refer into it.
    for (const Json::Value& item : storedArray(social::kFriendsKey)) {
        if (!item.isObject()) {
            KWARN("stored \"%s\": an element that is not an object is skipped", social::kFriendsKey);
            continue;
        }
        GameFriendsDM f;
        f.fuid = jsontext::stringMember(item, "fuid");
        f.fname = jsontext::stringMember(item, "fname");
        f.level = jsontext::intMember(item, "level");
        arrayGameFriends.push_back(f);
    }
}

void GameApp::saveDailyRequestLifeData() { saveTexts(social::kDailyRequestLifeKey, arrayDailyRequestLife); }
void GameApp::loadDailyRequestLifeData() { loadTexts(social::kDailyRequestLifeKey, arrayDailyRequestLife); }
// The emptied list is stored at once; otherwise the next load would bring the old requests back.
void GameApp::resetDailyRequestLifeData() {
    arrayDailyRequestLife.clear();
    saveDailyRequestLifeData();
}

void GameApp::saveDailyRequestHelpData() { saveTexts(social::kDailyRequestHelpKey, arrayDailyRequestHelp); }
void GameApp::loadDailyRequestHelpData() { loadTexts(social::kDailyRequestHelpKey, arrayDailyRequestHelp); }
void GameApp::resetDailyRequestHelpData() {
    arrayDailyRequestHelp.clear();
    saveDailyRequestHelpData();
}

// Every stored message counts as unread after a start.
void GameApp::saveRequestHelpData() { saveTexts(social::kRequestHelpKey, arrayRequestHelp); }
// This load and the three message loads below add to messageCount without resetting it. Lists of
// 2, 1, 0 and 3 texts raise it by 6, and loading one of them again would count its entries twice.
void GameApp::loadRequestHelpData() { messageCount += loadTexts(social::kRequestHelpKey, arrayRequestHelp); }
void GameApp::saveRequestLifeData() { saveTexts(social::kRequestLifeKey, arrayRequestLife); }
void GameApp::loadRequestLifeData() { messageCount += loadTexts(social::kRequestLifeKey, arrayRequestLife); }
void GameApp::saveReceiveHelpData() { saveTexts(social::kReceiveHelpKey, arrayReceiveHelp); }
void GameApp::loadReceiveHelpData() { messageCount += loadTexts(social::kReceiveHelpKey, arrayReceiveHelp); }
void GameApp::saveReceiveLifeData() { saveTexts(social::kReceiveLifeKey, arrayReceiveLife); }
void GameApp::loadReceiveLifeData() { messageCount += loadTexts(social::kReceiveLifeKey, arrayReceiveLife); }

void GameApp::saveHelpData() {
    // The text last written, with the gates it was written from: each start of a balancing run
    // saves the same closed gates, which are written out once.
    static std::vector<HelpMoldelDM> writtenGates;
    static std::string written;
    // The written text holds at least the "root" object, so an empty one means that nothing has
    // been written out yet. The comparison decides whether the old text is reused: a new field in
    // the gate type must take part in it, and in helpRecordOf(), or a change to that field would
    // not reach the store.
    if (written.empty() || writtenGates != arrayHelp) {
        Json::Value gates(Json::arrayValue);
        for (const HelpMoldelDM& gate : arrayHelp) gates.append(helpRecordOf(gate));
        Json::Value root(Json::objectValue);
        root["root"] = gates;
        written = jsontext::write(root);
        writtenGates = arrayHelp;
    }
    // A match above saves only the building of the text. The store is written in either case,
    // because the key may have been removed meanwhile: logOutToGuest() deletes it and then relies
    // on loadHelpData() to put the default gates back.
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setStringForKey(social::kHelpKey, written);
    store.flush();
}

void GameApp::loadHelpData() {
    arrayHelp.clear();
    std::string text = readStoredText(social::kHelpKey);
    Json::Value root;
    // The order matters: `root` is searched for its array only after a text that is not empty has
    // parsed.
    bool usable = !text.empty() && jsontext::parse(text, root) && jsontext::member(root, "root").isArray();
    // This has to come before the defaults are saved below, which overwrites the key.
    if (!text.empty() && !usable) keepRefusedText(social::kHelpKey, text, "not an object with the array \"root\"");
    if (!usable) {
        // Without usable records every gate starts again closed.
        arrayHelp = social::defaultHelpGates();
        saveHelpData();
        return;
    }
    // An empty array is usable too: it leaves the list empty and does not bring in the default
    // gates.
    for (const Json::Value& r : jsontext::member(root, "root")) {
        if (r.isObject()) arrayHelp.push_back(helpGateOf(r));
        else KWARN("stored \"%s\": a help record that is not an object is skipped", social::kHelpKey);
    }
}

// Adds the friend to the first closed gate of the player's current level and saves. With a
// usercount of 3 and two users present, the new id makes three and opens the gate. Without a
// closed gate at this level nothing is changed or stored.
void GameApp::creditHelp(const std::string& friendId) {
    for (HelpMoldelDM& gate : arrayHelp) {
        if (gate.level != user.level || gate.isp) continue;
        gate.users.push_back(friendId);
        if (int(gate.users.size()) >= gate.usercount) gate.isp = true;
        saveHelpData();
        return;
    }
}

// Changes the gates in memory only, unlike openHelpGateWithGold(). A caller that wants them to
// stay open after a restart must call saveHelpData() itself.
void GameApp::openHelpGatesOfLevel(int level) {
    for (HelpMoldelDM& gate : arrayHelp)
        if (gate.level == level) gate.isp = true;
}

// Opens the gates of the player's current level whatever their user count, and stores them. No
// gold is taken here; `user.gold` is left as it is.
void GameApp::openHelpGateWithGold() {
    for (HelpMoldelDM& gate : arrayHelp)
        if (gate.level == user.level) gate.isp = true;
    saveHelpData();
}
