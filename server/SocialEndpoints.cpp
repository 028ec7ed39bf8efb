// The social stand-in: a login that hands the desktop host what a social network's login would,
// and profile pictures. It stands in for a real network, which the desktop build does not have.
#include <random>

#include "app/JsonText.h"
#include "server/GameService.h"
#include "server/ProfilePicture.h"
#include "server/RequestValues.h"
#include "server/SocialIdentities.h"

namespace service {

namespace {

// Takes four hex digits from the low 16 bits of each of eight draws, lowest nibble first, so a
// draw of 0x1234ABCD adds "dcba" and the token has 32 characters.
std::string sessionToken() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        uint32_t v = rd();
        for (int k = 0; k < 4; ++k) token += hex[(v >> (k * 4)) & 15];
    }
    return token;
}

}  // namespace

ServiceAnswer GameService::socialLogin(const FormFields& f) {
    const char* path = "social/login";
    const std::string& id = f.get("id");
    if (!isSocialId(id)) return refuse(path, 400, "bad id");
    SocialIdentity me;
    std::vector<SocialFriend> friends;
    // The generated identity is only a proposal: the store keeps a row that already exists for
    // this id and hands that one back in `me`, so the answer is built from `me`.
    if (!store_.socialIdentity(generatedIdentity(id), me) || !store_.socialFriends(id, friends))
        return refuse(path, 503, "storage unavailable");
    Json::Value a(Json::objectValue);
    a["token"] = sessionToken();
    a["id"] = me.id;
    a["name"] = me.name;
    a["firstName"] = me.firstName;
    a["lastName"] = me.lastName;
    a["email"] = me.email;
    a["gender"] = me.gender;
    Json::Value list(Json::arrayValue);
    for (const SocialFriend& fr : friends) {
        Json::Value o(Json::objectValue);
        o["id"] = fr.identity.id;
        // In a friend's entry "name" is the first name alone, while the top-level "name" is the
        // full one; the key "lastname" is also spelled unlike "lastName" above.
        o["name"] = fr.identity.firstName;
        o["lastname"] = fr.identity.lastName;
        o["installed"] = fr.installed;
        list.append(o);
    }
    a["friends"] = list;
    return {200, "application/json", jsontext::write(a)};
}

ServiceAnswer GameService::picture(const std::string& id, const std::string& type) {
    if (!isSocialId(id)) return {404, "text/plain", "no such picture\n"};
    // An absent type counts as "square"; a side of 0 marks a type that is refused.
    int side = pictureSide(type.empty() ? "square" : type);
    if (side == 0) return {400, "text/plain", "type must be square or normal\n"};
    std::string png = drawProfilePicture(id, side);
    if (png.empty()) return {500, "text/plain", "the picture could not be drawn\n"};
    return {200, "image/png", std::move(png)};
}

}  // namespace service
