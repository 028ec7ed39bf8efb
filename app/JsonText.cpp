#include "app/JsonText.h"

#include <memory>

#include "platform/base/Log.h"

namespace jsontext {

namespace {

// The game's deepest text is three levels; the parser's own limit (1000) throws when reached.
constexpr int kMaxDepth = 64;

// Comments are skipped as the parser skips them: a bracket or quote inside one must not count.
bool nestingWithinLimit(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find_first_of("\r\n", i + 2);
            if (i == std::string::npos) break;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

const Json::Value& nullValue() {
    static const Json::Value null;
    return null;
}

}  // namespace

bool parse(const std::string& text, Json::Value& out) {
    out = Json::Value();
    if (text.size() > kMaxTextBytes) {
        KERROR("a JSON text of %zu bytes is above the cap of %zu bytes: refused unparsed", text.size(), kMaxTextBytes);
        return false;
    }
    if (!nestingWithinLimit(text)) return false;
    // One reader per thread: making one costs more than reading a short text.
    thread_local const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    std::string errors;
    if (reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return true;
    out = Json::Value();
    return false;
}

std::string write(const Json::Value& value) {
    // Set up once per thread: the builder's settings cost more than writing a short record.
    thread_local const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["commentStyle"] = "None";
        b["emitUTF8"] = true;
        b["enableYAMLCompatibility"] = false;
        b["dropNullPlaceholders"] = false;
        return b;
    }();
    return Json::writeString(builder, value) + "\n";
}

int toInt(const Json::Value& v) {
    if (v.isNull() || v.isString() || v.isArray() || v.isObject()) return 0;
    return v.isConvertibleTo(Json::intValue) ? v.asInt() : 0;
}

bool toBool(const Json::Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumeric()) return v.asDouble() != 0;
    return false;
}

std::string toString(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

const Json::Value& member(const Json::Value& object, const char* name) {
    if (!object.isObject()) return nullValue();
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : nullValue();
}

const Json::Value& element(const Json::Value& array, Json::ArrayIndex i) {
    if (!array.isArray() || i >= array.size()) return nullValue();
    return array[i];
}

}  // namespace jsontext
