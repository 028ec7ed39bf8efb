#pragma once
// Static utilities shared by every part of the game: the two base URLs, version texts, the
// player-id generator, form encoding, splitting and replacing, the e-mail rule and the table of
// interface texts that all screens quote by number.
#include <string>
#include <vector>

class Global {
public:
    // The service configuration base URL (a deployment setting).
    static std::string getBaseLink();
    // The support service base URL (a deployment setting).
    static std::string getSupportBaseLink();
    static std::string getVersion();
    static std::string getFileVersion();
    // 1 on Android, 2 on every other platform (sent to the service as "platform").
    static int getDevice();
    // Seconds per regenerated life.
    static int getTimeCount();
    // A new player id: 34 characters, 5-5-5-5-10 groups joined by hyphens, without the digit 8.
    static std::string newUUID();
    // Form encoding: blank to "+", letters, digits and "-._~" kept, every other byte "%XX".
    static std::string urlEncode(const char* text);
    // "%XX" back to the byte; everything else (also "+") copied.
    static std::string urlDecode(const std::string& text);
    // The pieces between the separators; a trailing separator gives a last empty piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // `text` with every occurrence of `from` replaced by `to`; replacements are not searched again.
    static std::string ReplaceString(std::string text, const std::string& from, const std::string& to);
    static bool isCharacter(char c);
    static bool isNumber(char c);
    // Starts with a letter and has a full stop after its last at sign that is not the last character.
    static bool isValidEmailAddress(const char* text);
    // Interface text number `n` (1 to 111); "" for any other number.
    static std::string getLocationStr(int n);
};
