// The integrity member of a level file: "hashstr" is the MD5 of the file text without that member,
// followed by the level salt. The member is written as ,"hashstr":"…" after another member, the
// one form removed before the digest is taken.
#include "app/MD5.h"
#include "app/Settings.h"
#include "board/GameLevel.h"
#include "board/LevelJson.h"
#include "platform/base/Log.h"

std::string GameLevel::getSignature(const std::string& text) {
    Json::Value root;
    std::string error;
    if (!leveljson::parse(text, root, error)) return {};
    return leveljson::toString(leveljson::member(root, "hashstr"));
}

std::string GameLevel::removeSignature(const std::string& text, const std::string& signature) {
    const std::string member = ",\"hashstr\":\"" + signature + "\"";
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find(member, from)) != std::string::npos; from = at + member.size())
        out.append(text, from, at - from);
    out.append(text, from, std::string::npos);
    return out;
}

std::string GameLevel::computeSignature(const std::string& unsignedText, const std::string& salt) {
    return MD5::hex(unsignedText + salt);
}

bool GameLevel::checkIntegrity(const std::string& text, const std::string& salt) {
    const std::string signature = getSignature(text);
    return computeSignature(removeSignature(text, signature), salt) == signature;
}

bool GameLevel::checkIntegrity(const std::string& text) {
    const std::string& salt = Settings::current().levelSalt;
    // Without settings there is nothing to check against; a level is never taken as intact then.
    if (salt.empty()) {
        KWARN("no level salt in the settings: level files cannot be verified");
        return false;
    }
    return checkIntegrity(text, salt);
}
