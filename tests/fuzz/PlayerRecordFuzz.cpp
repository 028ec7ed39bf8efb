// The stored player record. The input is one control byte, then the record text, then (after
// each 0x1E) the guest scores, the social scores and the guest record behind a social one. The
// control byte chooses the stored user type (bits 0-1: "0", "1", absent, "7"), whether the check
// value matches the record's id, is absent or is wrong (bits 2-3) and whether "user_it" is stored
// (bit 4). Whatever is stored, the load ends with a guest or social player; what it then saves
// loads back as the same player.
#include <memory>

#include "app/GameApp.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/system/KeyValueStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool samePlayer(const UserDM& a, const UserDM& b) {
    return a.fuid == b.fuid && a.fname == b.fname && a.lname == b.lname && a.name == b.name && a.mail == b.mail &&
           a.gender == b.gender && a.userType == b.userType && a.level == b.level && a.gold == b.gold &&
           a.life == b.life && a.timeStamp == b.timeStamp && a.extraStep == b.extraStep && a.extraTime == b.extraTime;
}

GameApp& app() {
    static GameApp* instance = [] {
        fuzz::quietLog();
        fuzz::useShippedSettings();
        return new GameApp();
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    GameApp& game = app();
    const uint8_t control = data[0];
    const std::vector<std::string> parts = fuzz::split(fuzz::text(data + 1, size - 1), "\x1e");
    auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : std::string(); };

    auto store = std::make_shared<platform::MemoryKeyValueStore>();
    platform::KeyValueStore::setInstance(store);
    const int type = control & 3;
    const char* typeText[] = {"0", "1", nullptr, "7"};
    if (typeText[type]) store->setStringForKey("user_type", typeText[type]);
    const std::string record = part(0);
    store->setStringForKey(type == 1 ? "user_fb" : "user_guest", record);
    if (!part(1).empty()) store->setStringForKey("user_guest_scores", part(1));
    if (!part(2).empty()) store->setStringForKey("user_fb_scores", part(2));
    if (type == 1 && !part(3).empty()) store->setStringForKey("user_guest", part(3));
    Json::Value parsed;
    jsontext::parse(record, parsed);
    switch ((control >> 2) & 3) {
    case 0: store->setStringForKey("user_data_encrypt", MD5::hex(Settings::current().signingSalt +
                                                                 jsontext::stringMember(parsed, "fuid")));
        break;
    case 1: break;
    default: store->setStringForKey("user_data_encrypt", "0123456789abcdef0123456789abcdef");
    }
    if (control & 16) store->setStringForKey("user_it", "1");

    game.user = UserDM();
    game.loadUserData(true);
    FUZZ_CHECK(game.user.userType == 0 || game.user.userType == 1);
    game.saveUserData();
    const UserDM saved = game.user;
    // The score texts (5000 levels each, slow to read under the sanitizers) have a target of their
    // own; the reload checks the record.
    store->deleteValueForKey("user_guest_scores");
    store->deleteValueForKey("user_fb_scores");
    game.user = UserDM();
    game.loadUserData(true);
    FUZZ_CHECK(samePlayer(game.user, saved));

    return 0;
}
