#include "tools/levels/LevelSigner.h"

#include "board/GameLevel.h"
#include "board/LevelJson.h"

namespace {
LevelReport invalid(std::string why) { return {LevelStatus::Invalid, std::move(why)}; }

std::string playabilityProblem(const std::string& text) {
    GameLevel level;
    level.LoadLevel(text.c_str());
    return level.getInvalidReason();
}
}  // namespace

LevelReport verifyLevelText(const std::string& text, const std::string& salt) {
    if (std::string why = playabilityProblem(text); !why.empty()) return invalid(why);
    if (!GameLevel::checkIntegrity(text, salt)) {
        if (GameLevel::getSignature(text).empty()) return {LevelStatus::Tampered, "it has no \"hashstr\" signature"};
        return {LevelStatus::Tampered, "its \"hashstr\" does not match its content"};
    }
    return {};
}

LevelReport signLevelText(const std::string& text, const std::string& salt, std::string& signedText) {
    // The text as written must be the level: taking an old signature out must not be what makes
    // it one (a signature-shaped piece inside another value would otherwise be cut out of it).
    if (std::string why = playabilityProblem(text); !why.empty()) return invalid(why);
    const std::string bare = GameLevel::removeSignature(text, GameLevel::getSignature(text));
    Json::Value root;
    std::string error;
    if (leveljson::parse(bare, root, error) && !leveljson::member(root, "hashstr").isNull())
        return invalid("its \"hashstr\" is not written as ,\"hashstr\":\"...\" after another member; "
                       "remove it and sign again");
    if (std::string why = playabilityProblem(bare); !why.empty()) return invalid(why);

    // After the last member, before the object's closing brace and the blanks in front of it.
    const size_t brace = bare.find_last_not_of(" \t\r\n");
    if (brace == std::string::npos || brace == 0 || bare[brace] != '}')
        return invalid("the text does not end with the closing brace of its object");
    const size_t at = bare.find_last_not_of(" \t\r\n", brace - 1) + 1;
    const std::string signature = GameLevel::computeSignature(bare, salt);
    std::string out = bare.substr(0, at) + ",\"hashstr\":\"" + signature + "\"" + bare.substr(at);

    // A comment before the brace would swallow the member; the game's check is the judge.
    if (GameLevel::getSignature(out) != signature || !GameLevel::checkIntegrity(out, salt))
        return invalid("the \"hashstr\" member cannot be placed after its last member");
    signedText = std::move(out);
    return {};
}
