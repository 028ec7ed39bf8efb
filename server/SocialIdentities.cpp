/*
 * Turns an id into a made-up person by using bytes of its MD5 digest as choices from fixed name
 * tables. No state is kept, so changing a table's order or length changes the people derived from
 * then on.
 */
#include "server/SocialIdentities.h"

#include <array>
#include <cctype>

#include "app/MD5.h"

namespace service {

namespace {

constexpr std::array<const char*, 12> kFemale = {"Ada",  "Bea",   "Clara", "Dora", "Elif", "Freya",
                                                 "Greta", "Hanna", "Ines",  "Jana", "Kira", "Lena"};
constexpr std::array<const char*, 12> kMale = {"Aras", "Bruno", "Cem",  "Deniz", "Emil", "Felix",
                                               "Gabe", "Hugo",  "Ivan", "Jonas", "Kaan", "Luca"};
constexpr std::array<const char*, 16> kLast = {"Aydin", "Berger", "Costa", "Demir", "Eriksen", "Fischer",
                                               "Garcia", "Hansen", "Ilic",  "Jensen", "Kaya",   "Larsen",
                                               "Moreau", "Novak",  "Okafor", "Petrov"};

std::string lower(std::string s) {
    // The cast keeps tolower defined for negative char values.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

SocialIdentity generatedIdentity(const std::string& id) {
    MD5 md5;
    md5.update("social-identity:");
    md5.update(id);
    std::array<uint8_t, 16> d = md5.digest();
    bool female = d[0] & 1;
    SocialIdentity s;
    s.id = id;
    // With d[0] = 3, d[1] = 14 and d[2] = 20 the person is female, 14 % 12 = 2 gives Clara and 20
    // % 16 = 4 gives Eriksen.
    s.firstName = female ? kFemale[d[1] % kFemale.size()] : kMale[d[1] % kMale.size()];
    s.lastName = kLast[d[2] % kLast.size()];
    s.name = s.firstName + " " + s.lastName;
    // The id keeps addresses apart when two people draw the same names.
    s.email = lower(s.firstName) + "." + lower(s.lastName) + "." + id + "@social.example";
    s.gender = female ? "female" : "male";
    return s;
}

}  // namespace service
