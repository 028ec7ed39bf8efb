#pragma once
// Verifying and signing level texts for kelvara-levels. Both go through GameLevel's own integrity
// check, so a text this signs is exactly a text the game takes as intact under the same salt.
#include <string>

enum class LevelStatus { Ok, Tampered, Invalid };

struct LevelReport {
    LevelStatus status = LevelStatus::Ok;
    std::string detail;  // why, when not Ok
};

// Invalid (with the reason) when the level cannot be played, else Tampered when its "hashstr"
// does not carry the signature of its content under `salt`, else Ok.
LevelReport verifyLevelText(const std::string& text, const std::string& salt);

// Writes the signature into `text`: any "hashstr" in the signed form is dropped and
// ,"hashstr":"<signature>" goes after the last member. Ok with `signedText` set, or Invalid with
// the reason (an unplayable level, or a text the member cannot be placed in) and `signedText`
// untouched.
LevelReport signLevelText(const std::string& text, const std::string& salt, std::string& signedText);
