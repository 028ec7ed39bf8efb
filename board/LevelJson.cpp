#include "board/LevelJson.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace leveljson {

namespace {
// jsoncpp throws once its recursion passes the reader's stack limit (1000 by default); a level is
// four levels deep, so anything near the limit is refused before the reader sees it.
constexpr int kMaxDepth = 64;

// Deepest nesting of arrays and objects outside strings and comments (skipped as the reader skips
// them), stopping once past `limit`.
int nestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '*' || text[i + 1] == '/')) {
            i = text[i + 1] == '*' ? text.find("*/", i + 2) : text.find_first_of("\r\n", i + 2);
            if (i == std::string::npos) break;
            if (text[i] == '*') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

// jsoncpp's report is "* Line 1, Column 5\n  Syntax error: …\n"; made into one line.
std::string oneLine(const std::string& report) {
    std::string out;
    for (char c : report) {
        if (c == '\n') {
            if (!out.empty()) out += ": ";
        } else if (c != ' ' || (!out.empty() && out.back() != ' ')) {
            out += c;
        }
    }
    if (out.rfind("* ", 0) == 0) out.erase(0, 2);
    while (!out.empty() && (out.back() == ' ' || out.back() == ':')) out.pop_back();
    return out;
}

const Json::Value& nullValue() {
    static const Json::Value v;
    return v;
}
}  // namespace

bool parse(const std::string& text, Json::Value& root, std::string& error) {
    root = Json::Value();
    if (nestingDepth(text, kMaxDepth) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        root = Json::Value();
        error = oneLine(errors);
        if (error.empty()) error = "not JSON";
        return false;
    }
    return true;
}

const Json::Value& member(const Json::Value& object, const char* name) {
    if (!object.isObject()) return nullValue();
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : nullValue();
}

const Json::Value& element(const Json::Value& array, unsigned index) {
    if (!array.isArray() || index >= array.size()) return nullValue();
    return array[index];
}

unsigned length(const Json::Value& array) { return array.isArray() ? array.size() : 0; }

int toInt(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    const double d = toWhole(v);
    if (d >= double(INT_MAX)) return INT_MAX;
    if (d <= double(INT_MIN)) return INT_MIN;
    return int(d);
}

double toWhole(const Json::Value& v) {
    // isDouble holds for every number (int, unsigned, real); bools and texts are mistyped.
    return v.isDouble() ? std::trunc(v.asDouble()) : 0.0;
}

std::string wholeText(double v) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

int digitsToInt(const Json::Value& v) {
    if (!v.isString()) return 0;
    const std::string s = v.asString();
    if (s.empty()) return 0;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return 0;
    }
    return int(value);
}

std::string toString(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

}  // namespace leveljson
