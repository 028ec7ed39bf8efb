// GameApp: the stored player record — save, load with the record check, new guests.
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"
#include "profile/RefusedText.h"

using platform::KeyValueStore;

namespace {

constexpr const char* kUserTypeKey = "user_type";
constexpr const char* kGuestKey = "user_guest";
constexpr const char* kSocialKey = "user_fb";
constexpr const char* kGuestScoresKey = "user_guest_scores";
constexpr const char* kSocialScoresKey = "user_fb_scores";
constexpr const char* kCheckKey = "user_data_encrypt";
constexpr const char* kFirstSocialLoginKey = "user_it";

const char* recordKeyOf(int userType) { return userType == 1 ? kSocialKey : kGuestKey; }

// The check value ties the stored record to its id: a record edited by hand no longer matches.
std::string checkValueOf(const std::string& fuid) { return MD5::hex(Settings::current().signingSalt + fuid); }

Json::Value recordOf(UserDM& user, bool withTimes) {
    Json::Value r(Json::objectValue);
    r["extrastep"] = user.extraStep;
    r["extratime"] = user.extraTime;
    r["fname"] = user.fname;
    r["fuid"] = user.fuid;
    r["gender"] = user.gender;
    r["gold"] = user.gold;
    r["level"] = user.level;
    r["life"] = user.life;
    r["lname"] = user.lname;
    r["mail"] = user.mail;
    r["name"] = user.name;
    if (withTimes) r["times"] = user.getTimeStamp();
    return r;
}

void storeString(const char* key, const std::string& text) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setStringForKey(key, text);
    store.flush();
}

void storeInteger(const char* key, int value) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setIntegerForKey(key, value);
    store.flush();
}

// The stored type as a record choice: anything but 1 is the guest.
int storedUserType() {
    int type = KeyValueStore::getInstance().getIntegerForKey(kUserTypeKey);
    if (type != 0 && type != 1) {
        KWARN("stored user type %d is neither guest nor social; the guest record is used", type);
        return 0;
    }
    return type;
}

}  // namespace

void GameApp::saveUserData() {
    if (user.userType != 0 && user.userType != 1) {
        KERROR("player record with user type %d not saved", user.userType);
        return;
    }
    std::string record = jsontext::write(recordOf(user, true));
    storeInteger(kUserTypeKey, user.userType);
    storeString(recordKeyOf(user.userType), record);
    storeString(kGuestScoresKey, guestScores.toStoredText());
    storeString(kSocialScoresKey, socialScores.toStoredText());
    storeString(kCheckKey, checkValueOf(user.fuid));
}

void GameApp::loadUserData(bool check) {
    KeyValueStore& store = KeyValueStore::getInstance();
    bool newGuest = store.getStringForKey(kUserTypeKey).empty();
    int type = newGuest ? 0 : storedUserType();
    std::string recordText = newGuest ? "" : store.getStringForKey(recordKeyOf(type));
    Json::Value record;
    bool recordIsObject = jsontext::parse(recordText, record) && record.isObject();

    std::string storedCheck = store.getStringForKey(kCheckKey);
    if (!newGuest && check && !storedCheck.empty() &&
        storedCheck != checkValueOf(jsontext::stringMember(record, "fuid"))) {
        if (!recordText.empty()) keepRefusedText(recordKeyOf(type), recordText, "it does not match its check value");
        // The new guest takes the guest key; a guest record behind a refused social one is kept too.
        std::string guestText = type == 1 ? store.getStringForKey(kGuestKey) : "";
        if (!guestText.empty()) keepRefusedText(kGuestKey, guestText, "replaced by a new guest after a failed check");
        newGuest = true;
    }

    if (newGuest) {
        isFirstSocialLogin = 1;
        storeInteger(kFirstSocialLoginKey, 1);
        storeInteger(kUserTypeKey, 0);
        user.fuid = Global::newUUID();
        user.fname = user.lname = user.name = user.mail = user.gender = "";
        user.gold = 10;
        user.life = 5;
        user.timeStamp = 0;
        user.level = 1;
        user.userType = 0;
        storeString(kGuestKey, jsontext::write(recordOf(user, false)));
        guestScores.clear();
        socialScores.clear();
        storeString(kGuestScoresKey, guestScores.toStoredText());
        storeString(kSocialScoresKey, socialScores.toStoredText());
        storeString(kCheckKey, checkValueOf(user.fuid));
        return;
    }

    isFirstSocialLogin = store.getIntegerForKey(kFirstSocialLoginKey);
    if (!recordText.empty() && !recordIsObject)
        keepRefusedText(recordKeyOf(type), recordText, "it is not a JSON object; read as an empty record");
    user.fuid = jsontext::stringMember(record, "fuid");
    user.fname = jsontext::stringMember(record, "fname");
    user.lname = jsontext::stringMember(record, "lname");
    user.name = jsontext::stringMember(record, "name");
    user.mail = jsontext::stringMember(record, "mail");
    user.gender = jsontext::stringMember(record, "gender");
    user.gold = jsontext::intMember(record, "gold");
    user.life = jsontext::intMember(record, "life");
    user.level = jsontext::intMember(record, "level");
    user.timeStamp = jsontext::intMember(record, "times");
    user.extraStep = jsontext::intMember(record, "extrastep");
    user.extraTime = jsontext::intMember(record, "extratime");
    user.userType = type;

    std::string guestText = store.getStringForKey(kGuestScoresKey);
    if (!guestScores.fromStoredText(guestText)) keepRefusedText(kGuestScoresKey, guestText, "not a JSON object");
    std::string socialText = store.getStringForKey(kSocialScoresKey);
    if (!socialScores.fromStoredText(socialText)) keepRefusedText(kSocialScoresKey, socialText, "not a JSON object");
}
