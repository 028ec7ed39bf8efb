/*
 * Decides whether the texts of a request have the exact form the service accepts, and converts
 * those that carry numbers or JSON lists. The id and text checks only answer yes or no, while the
 * parse functions also fill an output that counts only when they return true. parseIdList applies
 * the player id check to each element, so an id inside a list obeys the same rule as a single one.
 */
#include "server/RequestValues.h"

#include <cctype>
#include <set>

#include "app/JsonText.h"

namespace service {

namespace {

bool idChars(const std::string& id, bool hyphen) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    // Starting with a letter or digit keeps "." and ".." out.
    if (!std::isalnum(static_cast<unsigned char>(id[0]))) return false;
    // Runs over the first character again: std::isalnum follows the C locale in force, while these
    // ranges admit ASCII alone.
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || (hyphen && c == '-');
        if (!ok) return false;
    }
    return true;
}

// Length of the UTF-8 sequence starting with `lead`, or 0 when it cannot start one.
int sequenceLength(unsigned char lead) {
    // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 would start overlong two-byte
    // forms, and those above 0xF4 would pass U+10FFFF; all of them fall through to 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

bool isPlayerId(const std::string& id) { return idChars(id, true); }
bool isSocialId(const std::string& id) { return idChars(id, false); }

bool isText(const std::string& text, size_t limit) {
    if (text.size() > limit) return false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int n = sequenceLength(c);
        // Must come before the continuation bytes are read: a text ending in a lone 0xE2 needs
        // three bytes and is refused here.
        if (n == 0 || i + n > text.size()) return false;
        if (n == 1 && (c < 0x20 || c == 0x7F)) return false;
        for (int k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // Overlong three-byte forms and UTF-16 surrogates are not UTF-8.
        unsigned char second = n > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The second byte settles the four-byte limits too: 0xF0 followed by less than 0x90 is
        // overlong, and 0xF4 followed by 0x90 or more lies beyond U+10FFFF.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second >= 0x90))
            return false;
        i += n;
    }
    return true;
}

bool parseInt(const std::string& text, int min, int max, int& out) {
    // Eleven characters are just enough for "-2147483648", and they keep the sum below far from
    // overflowing a long long.
    if (text.empty() || text.size() > 11) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    if (text[i] == '0' && text.size() > i + 1) return false;  // "%d" writes no leading zeros
    if (i == 1 && text[1] == '0') return false;               // nor "-0"
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    // The range is tested on the wide value, so "99999999999" is refused here instead of being cut
    // down to an int.
    if (v < min || v > max) return false;
    out = int(v);
    return true;
}

// Ids are appended as they pass, so after a false return `out` may hold the first part of the list
// and must not be used. An empty array is valid and gives an empty list.
bool parseIdList(const std::string& json, std::vector<std::string>& out) {
    out.clear();
    Json::Value root;
    if (!jsontext::parse(json, root) || !root.isArray() || root.size() > kMaxIdList) return false;
    std::set<std::string> seen;
    for (const Json::Value& v : root) {
        if (!v.isString() || !isPlayerId(v.asString()) || !seen.insert(v.asString()).second) return false;
        out.push_back(v.asString());
    }
    return true;
}

bool parseScoreList(const std::string& json, std::vector<ScoreEntry>& out) {
    out.clear();
    Json::Value root;
    if (!jsontext::parse(json, root) || !root.isArray() || root.size() > kMaxScoreList) return false;
    std::set<int> levels;
    for (const Json::Value& v : root) {
        const Json::Value& level = jsontext::member(v, "level");
        const Json::Value& score = jsontext::member(v, "scores");
        const Json::Value& stars = jsontext::member(v, "stars");
        // Exactly three members, with all three names present as integers, leaves no room for an
        // extra key.
        if (!v.isObject() || v.size() != 3 || !level.isInt() || !score.isInt() || !stars.isInt()) return false;
        ScoreEntry e{level.asInt(), score.asInt(), stars.asInt()};
        // A level named twice fails the whole list, so no entry has to win over another; the
        // levels may come in any order.
        if (e.level < 1 || e.level > kMaxLevel || e.score < 0 || e.stars < 0 || e.stars > kMaxStars ||
            !levels.insert(e.level).second)
            return false;
        out.push_back(e);
    }
    return true;
}

// Goes through `names` in the order given, so that order decides which field is reported when
// several are missing.
std::string firstMissing(const FormFields& fields, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!fields.has(n)) return n;
    return "";
}

}  // namespace service
