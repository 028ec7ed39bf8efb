/*
 * Gives the program its numbered texts, its base links, new player ids and small text tools, all
 * callable without an object. The links are read from the current settings at each call, so those
 * must be set first, as the application does at its start. Ids come from the platform's random
 * generator, reseeded for each one from the game clock and device entropy. The text tools work on
 * single bytes and hand back new strings, leaving the caller's text unchanged.
 */
#include "app/Global.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "app/GameClock.h"
#include "app/Settings.h"
#include "platform/base/Random.h"
#include "platform/system/Application.h"

namespace {

constexpr const char* kIdAlphabet = "123456790ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 35 characters, no 8
// Must equal the length of the alphabet, because newUUID uses the remainder by it as an index: a
// smaller value would never pick the last characters, a larger one would read past them.
constexpr int kIdAlphabetSize = 35;

// Callers know a text by its number, which is its index plus one, so inserting or removing an
// entry shifts the ones after it. An entry missing at the end would leave a null pointer, from
// which getLocationStr cannot build a string.
constexpr const char* kTexts[111] = {
        /*   1 */ "Play",
        /*   2 */ "Connect",
        /*   3 */ "Support",
        /*   4 */ "e-mail",
        /*   5 */ "message",
        /*   6 */ "You can write to us your complaint or request.",
        /*   7 */ "Please write your message.",
        /*   8 */ "Please type a valid email address.",
        /*   9 */ "Send",
        /*  10 */ "Connection",
        /*  11 */ "Connecting...",
        /*  12 */ "Facebook connection successful.",
        /*  13 */ "Facebook connection failed.",
        /*  14 */ "OK",
        /*  15 */ "Yes",
        /*  16 */ "No",
        /*  17 */ "Message",
        /*  18 */ "For using this feature it is necessary to have an Internet connection.",
        /*  19 */ "You can not  buy more move now!",
        /*  20 */ "Your message has been sent!",
        /*  21 */ "You can not  buy more time now!",
        /*  22 */ "Do you want to exit from Facebook?",
        /*  23 */ "You can not  buy more power up now!",
        /*  24 */ "Top Scores",
        /*  25 */ "Invite your friends now!",
        /*  26 */ "Connect",
        /*  27 */ "Invite",
        /*  28 */ "Messages",
        /*  29 */ "No new message.",
        /*  30 */ "The user requesting life!",
        /*  31 */ "Received life from the user!",
        /*  32 */ "User requesting help from you!",
        /*  33 */ "Received help from the user!",
        /*  34 */ "Send Life",
        /*  35 */ "Send Help",
        /*  36 */ "OK",
        /*  37 */ "Request Life",
        /*  38 */ "Send",
        /*  39 */ "You don’t have any friend to request life. Please try again after 24 hours.",
        /*  40 */ "Play",
        /*  41 */ "Help",
        /*  42 */ "Unlock",
        /*  43 */ "Invite your friends to unlock or you can use your existing gold.",
        /*  44 */ "Level",
        /*  45 */ "Buy Gold",
        /*  46 */ "Request Life!",
        /*  47 */ "Watch Video!",
        /*  48 */ "Buy Life",
        /*  49 */ "Buy Life",
        /*  50 */ "Watch video to get life or you can use your existing gold.",
        /*  51 */ "Unlock",
        /*  52 */ "Unlock",
        /*  53 */ "You can use your existing gold to unlock the game.",
        /*  54 */ "Buy Move",
        /*  55 */ "Buy Move",
        /*  56 */ "You can use your existing gold to have more move.",
        /*  57 */ "Buy Time",
        /*  58 */ "Buy Time",
        /*  59 */ "You can use your existing gold to have more time.",
        /*  60 */ "Buy Pin",
        /*  61 */ "Buy Pin",
        /*  62 */ "You can use your existing gold to have more pin.",
        /*  63 */ "Buy Gloves",
        /*  64 */ "Buy Gloves",
        /*  65 */ "You can use your existing gold to collect more.",
        /*  66 */ "Buy Rocket",
        /*  67 */ "Buy Rocket",
        /*  68 */ "You can use your existing gold to have horizontal Rocket.",
        /*  69 */ "Buy Rocket",
        /*  70 */ "Buy Rocket",
        /*  71 */ "You can use your existing gold to have vertical Rocket.",
        /*  72 */ "Buy Zibbet",
        /*  73 */ "Buy Zibbet",
        /*  74 */ "You can use your existing gold to have Zibbet",
        /*  75 */ "Buy Key",
        /*  76 */ "Buy Key",
        /*  77 */ "You can use your existing gold to have Key.",
        /*  78 */ "Buy Helium",
        /*  79 */ "Buy Helium",
        /*  80 */ "You can use your existing gold to have Helium.",
        /*  81 */ "Request Help",
        /*  82 */ "Send",
        /*  83 */ "You don’t have any friend to request life. Please try again after 24 hours.",
        /*  84 */ "Targets",
        /*  85 */ "Move targets on the top of the line!",
        /*  86 */ "Collect balloons! \nMove targets on the top of the line!",
        /*  87 */ "Collect balloons!",
        /*  88 */ "Collect points!",
        /*  89 */ "Next Level",
        /*  90 */ "Retry",
        /*  91 */ "Continue",
        /*  92 */ "+5 Moves",
        /*  93 */ "+25 Time",
        /*  94 */ "Level Success",
        /*  95 */ "Level Failed",
        /*  96 */ "Level Continue",
        /*  97 */ "Level Completed",
        /*  98 */ "Level Failed",
        /*  99 */ "Exit",
        /* 100 */ "If you leave the game you will lose a life.",
        /* 101 */ "Yes",
        /* 102 */ "No",
        /* 103 */ "OK",
        /* 104 */ "Score",
        /* 105 */ "Loading",
        /* 106 */ "Loading Gold...",
        /* 107 */ "Golds has been loaded!",
        /* 108 */ "Golds has not been loaded!",
        /* 109 */ "Success",
        /* 110 */ "Failed",
        /* 111 */ "FREE",
};

// Returns 0 to 15, or -1 for a character that is no hex digit, which urlDecode uses to recognise a
// broken escape. For 'b' the result is 1 + 10 = 11.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Global::getBaseLink() { return Settings::current().configBaseUrl; }

std::string Global::getSupportBaseLink() { return Settings::current().supportBaseUrl; }

std::string Global::getVersion() { return "1.0"; }

std::string Global::getFileVersion() { return "1.0"; }

// Gives 1 on Android and 2 otherwise, including when no application exists yet.
int Global::getDevice() {
    const platform::Application* app = platform::Application::getInstance();
    return app && app->getTargetPlatform() == platform::TargetPlatform::Android ? 1 : 2;
}

int Global::getTimeCount() { return 1800; }

// Draws 30 characters and puts hyphens before the 6th, 11th, 16th and 21st, so an id has 34
// characters in groups of 5, 5, 5, 5 and 10.
std::string Global::newUUID() {
    // Seeded with the time as the game has always done, mixed with a little entropy: two devices
    // that start in the same second must not get the same player id.
    // One device for the process: opening it costs more than drawing from it.
    static std::random_device device;
    uint32_t entropy = device();
    platform::seedRandom(long(uint32_t(gameNow()) ^ entropy));
    std::string id;
    for (int i = 0; i < 30; ++i) {
        if (i == 5 || i == 10 || i == 15 || i == 20) id += '-';
        id += kIdAlphabet[platform::nextRandom() % kIdAlphabetSize];
    }
    return id;
}

// Encodes byte by byte, so a character of several UTF-8 bytes becomes several escapes: "é" (C3 A9)
// turns into "%C3%A9". A null text gives an empty string.
std::string Global::urlEncode(const char* text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        // Must be unsigned: where char is signed, a byte above 127 would be negative and `c >> 4`
        // would index before the digits.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            out += '+';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Turns a percent sign with two hex digits into one byte: "%41" gives 4 * 16 + 1 = 65, the letter
// A. An incomplete or invalid escape such as "%4" or "%zz" stays as it is.
std::string Global::urlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The length check keeps both digits inside the text, and the second digit is read only if
        // the first is valid.
        int hi = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        int lo = hi >= 0 ? hexValue(text[i + 2]) : -1;
        if (text[i] == '%' && lo >= 0) {
            out += char(hi * 16 + lo);
            // Skips the two digits; the loop's own step skips the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Keeps empty pieces, so "a,,b" split at "," gives "a", "" and "b". There is at least one piece:
// an empty text yields one empty string.
std::vector<std::string> Global::split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at the front for ever: the text is then one piece.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Continues the search behind the inserted text, so a `to` that contains `from` is not replaced
// again: "ba" with "a" to "aa" becomes "baa" and the loop ends.
std::string Global::ReplaceString(std::string text, const std::string& from, const std::string& to) {
    // An empty `from` occurs everywhere and would never end: nothing is replaced.
    if (from.empty()) return text;
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// Accepts ASCII letters only; a byte of an accented UTF-8 letter is refused.
bool Global::isCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Global::isNumber(char c) { return c >= '0' && c <= '9'; }

bool Global::isValidEmailAddress(const char* text) {
    if (!text || !isCharacter(text[0])) return false;
    std::string s(text);
    size_t at = s.rfind('@'), dot = s.rfind('.');
    return at != std::string::npos && dot != std::string::npos && dot > at && dot + 1 < s.size();
}

// Valid numbers run from 1 to 111: 1 gives "Play", 111 gives "FREE", and others give an empty
// string. The bound must change together with the table's size.
std::string Global::getLocationStr(int n) { return n >= 1 && n <= 111 ? kTexts[n - 1] : ""; }
