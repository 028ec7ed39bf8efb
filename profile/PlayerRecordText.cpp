/*
 * Builds the JSON text of a player record by appending to a single string. playerRecordText()
 * writes the opening brace first, then the members one after another, and appendMember() finds out
 * from the last character whether a comma is due. Number values go through appendInt() and texts
 * through appendQuoted().
 */
#include "profile/PlayerRecordText.h"

#include <charconv>

namespace {

// A JSON string as the writer quotes it with UTF-8 kept as it is: only the quote, the backslash
// and the control characters are escaped.
void appendQuoted(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendInt(std::string& out, int value) {
    char digits[16];
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars() writes no terminating
    // zero, so its end pointer sets the length.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Members in ascending byte order of their names, as the writer orders them.
void appendMember(std::string& out, const char* name, int value) {
    // `out` must not be empty here. Values end in a digit or a quote, so a brace inside a text
    // cannot hide a needed comma.
    if (out.back() != '{') out += ',';
    out += '"';
    // The name is not escaped, so it must hold no quote, backslash or control character.
    out += name;
    out += "\":";
    appendInt(out, value);
}

void appendMember(std::string& out, const char* name, const std::string& value) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
    appendQuoted(out, value);
}

}  // namespace

std::string playerRecordText(UserDM& user, bool withTimes) {
    std::string out;
    out.reserve(256);
    out += '{';
    appendMember(out, "extrastep", user.extraStep);
    appendMember(out, "extratime", user.extraTime);
    appendMember(out, "fname", user.fname);
    appendMember(out, "fuid", user.fuid);
    appendMember(out, "gender", user.gender);
    appendMember(out, "gold", user.gold);
    appendMember(out, "level", user.level);
    appendMember(out, "life", user.life);
    appendMember(out, "lname", user.lname);
    appendMember(out, "mail", user.mail);
    appendMember(out, "name", user.name);
    if (withTimes) appendMember(out, "times", user.getTimeStamp());
    out += "}\n";
    return out;
}
