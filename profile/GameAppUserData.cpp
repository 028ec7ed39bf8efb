// GameApp: the stored player record — save, load with the record check, new guests.
#include "app/GameApp.h"
#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/base/Log.h"
#include "platform/system/KeyValueStore.h"
#include "profile/PlayerRecordText.h"
#include "profile/RefusedText.h"

using platform::KeyValueStore;
using platform::StoreBatch;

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

// The stored type as a record choice: anything but 1 is the guest.
int storedUserType() {
    int type = KeyValueStore::getInstance().getIntegerForKey(kUserTypeKey);
    if (type != 0 && type != 1) {
        KWARN("stored user type %d is neither guest nor social; the guest record is used", type);
        return 0;
    }
    return type;
}

void loadScores(ScoreTables& tables, const char* key) {
    std::string text = readStoredText(key);
    if (!tables.fromStoredText(text)) keepRefusedText(key, text, "not a JSON object");
}

// Makes a brand-new guest the active, stored player. With `keepSocialAccount` the stored social
// record and its scores stay as they are, and the social tables are read from them.
void startNewGuest(GameApp& app, bool keepSocialAccount) {
    KeyValueStore& store = KeyValueStore::getInstance();
    app.isFirstSocialLogin = 1;
    store.setIntegerForKey(kFirstSocialLoginKey, 1);
    store.setIntegerForKey(kUserTypeKey, 0);
    UserDM& user = app.user;
    user.fuid = Global::newUUID();
    user.fname = user.lname = user.name = user.mail = user.gender = "";
    user.gold = 10;
    user.life = 5;
    user.timeStamp = 0;
    user.level = 1;
    user.userType = 0;
    store.setStringForKey(kGuestKey, playerRecordText(user, false));
    app.guestScores.clear();
    store.setSharedStringForKey(kGuestScoresKey, app.guestScores.toStoredText());
    if (keepSocialAccount) {
        loadScores(app.socialScores, kSocialScoresKey);
    } else {
        app.socialScores.clear();
        store.setSharedStringForKey(kSocialScoresKey, app.socialScores.toStoredText());
    }
    store.setStringForKey(kCheckKey, checkValueOf(user.fuid));
    store.flush();
}

}  // namespace

// One batch: a save cut short leaves the stored player as it was before.
void GameApp::saveUserData() {
    if (user.userType != 0 && user.userType != 1) {
        KERROR("player record with user type %d not saved", user.userType);
        return;
    }
    KeyValueStore& store = KeyValueStore::getInstance();
    StoreBatch batch(store);
    store.setIntegerForKey(kUserTypeKey, user.userType);
    store.setStringForKey(recordKeyOf(user.userType), playerRecordText(user, true));
    store.setSharedStringForKey(kGuestScoresKey, guestScores.toStoredText());
    store.setSharedStringForKey(kSocialScoresKey, socialScores.toStoredText());
    store.setStringForKey(kCheckKey, checkValueOf(user.fuid));
    store.flush();
}

void GameApp::loadUserData(bool check) {
    KeyValueStore& store = KeyValueStore::getInstance();
    // A new guest, and the texts refused on the way, are stored whole or not at all.
    StoreBatch batch(store);
    std::string typeText;
    if (store.readText(kUserTypeKey, typeText) != platform::TextRead::TooLong && typeText.empty()) {
        startNewGuest(*this, false);
        return;
    }
    int type = storedUserType();
    std::string recordText = readStoredText(recordKeyOf(type));
    // A stored type without its record comes from a store written by steps that could be cut
    // apart. A social type falls back to the guest account it was switched from; with no record
    // at all a new guest starts, and what else is stored stays as it is.
    if (recordText.empty() && type == 1) {
        recordText = readStoredText(kGuestKey);
        if (!recordText.empty()) {
            KWARN("stored user type 1 has no social record; the guest record is used");
            type = 0;
        }
    }
    if (recordText.empty()) {
        KWARN("stored user type %d has no record; a new guest starts", type);
        startNewGuest(*this, true);
        return;
    }

    Json::Value record;
    bool recordIsObject = jsontext::parse(recordText, record) && record.isObject();
    std::string storedCheck = store.getStringForKey(kCheckKey);
    if (check && !storedCheck.empty() && storedCheck != checkValueOf(jsontext::stringMember(record, "fuid"))) {
        keepRefusedText(recordKeyOf(type), recordText, "it does not match its check value");
        // The new guest takes the guest key; a guest record behind a refused social one is kept too.
        std::string guestText = type == 1 ? readStoredText(kGuestKey) : "";
        if (!guestText.empty()) keepRefusedText(kGuestKey, guestText, "replaced by a new guest after a failed check");
        startNewGuest(*this, false);
        return;
    }

    isFirstSocialLogin = store.getIntegerForKey(kFirstSocialLoginKey);
    if (!recordIsObject) keepRefusedText(recordKeyOf(type), recordText, "it is not a JSON object; read as an empty record");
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
    loadScores(guestScores, kGuestScoresKey);
    loadScores(socialScores, kSocialScoresKey);
}

// One batch, so that a cut leaves the social account active or the guest one, each whole.
void GameApp::logOutToGuest() {
    KeyValueStore& store = KeyValueStore::getInstance();
    StoreBatch batch(store);
    store.deleteValueForKey(social::kHelpKey);
    store.setIntegerForKey(kUserTypeKey, 0);
    loadUserData(false);
    saveUserData();
    loadHelpData();
}
