/*
 * Turns XML text into a tree of PlistValue nodes and answers lookups on it. Loading finds and
 * reads the file, pugixml builds a document from it, and PlistReader copies the top element
 * recursively into the tree, stopping at the first error. The accessors give empty objects or zero
 * values on a mismatch. A read that fails partway leaves the nodes built so far in root.
 */
#include "platform/scene/PropertyList.h"

#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "platform/system/FileUtils.h"

namespace platform {

namespace {
// One shared empty node answers every miss by reference, and a lookup on it misses again, so
// v["a"]["b"] yields it too when "a" is absent.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}
const std::map<std::string, PlistValue>& noMembers() {
    static const std::map<std::string, PlistValue> none;
    return none;
}
const std::vector<PlistValue>& noItems() {
    static const std::vector<PlistValue> none;
    return none;
}
// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 64;
}  // namespace

class PlistReader {
public:
    static bool read(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
        // The top element has depth 0, so an element at depth 64 is still read and one at 65 fails
        // the whole parse.
        if (depth > kMaxDepth) {
            error = "nesting too deep";
            return false;
        }
        const char* name = node.name();
        if (!std::strcmp(name, "dict")) {
            out.type_ = PlistValue::Type::Dict;
            // Walks from key to key, so an element that no key directly precedes is ignored.
            for (pugi::xml_node k = node.child("key"); k; k = k.next_sibling("key")) {
                pugi::xml_node v = k.next_sibling();
                while (v && v.type() != pugi::node_element) v = v.next_sibling();
                if (!v || !std::strcmp(v.name(), "key")) {
                    error = std::string("key without value: ") + k.text().get();
                    return false;
                }
                if (!read(v, out.dict_[k.text().get()], error, depth + 1)) return false;
            }
        } else if (!std::strcmp(name, "array")) {
            out.type_ = PlistValue::Type::Array;
            for (pugi::xml_node v = node.first_child(); v; v = v.next_sibling()) {
                if (v.type() != pugi::node_element) continue;
                out.array_.emplace_back();
                if (!read(v, out.array_.back(), error, depth + 1)) return false;
            }
        } else if (!std::strcmp(name, "string")) {
            out.type_ = PlistValue::Type::String;
            out.text_ = node.text().get();
        } else if (!std::strcmp(name, "integer") || !std::strcmp(name, "real")) {
            // The text is kept beside the number, so asString() returns 1.50 as written; text that
            // holds no number counts as 0.
            out.type_ = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
            out.text_ = node.text().get();
            out.number_ = std::strtod(out.text_.c_str(), nullptr);
        } else if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            out.type_ = PlistValue::Type::Bool;
            out.number_ = name[0] == 't' ? 1 : 0;
        } else if (!std::strcmp(name, "data") || !std::strcmp(name, "date")) {
            out.type_ = !std::strcmp(name, "data") ? PlistValue::Type::Data : PlistValue::Type::Date;
            out.text_ = node.text().get();
        } else {
            error = std::string("unknown element <") + name + ">";
            return false;
        }
        return true;
    }
};

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict) return noneValue();
    auto it = dict_.find(key);
    return it == dict_.end() ? noneValue() : it->second;
}

bool PlistValue::has(const std::string& key) const { return type_ == Type::Dict && dict_.count(key); }

const std::map<std::string, PlistValue>& PlistValue::members() const { return type_ == Type::Dict ? dict_ : noMembers(); }

const std::vector<PlistValue>& PlistValue::items() const { return type_ == Type::Array ? array_ : noItems(); }

double PlistValue::asDouble() const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
        case Type::Bool: return number_;
        // strtod reads a leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
        case Type::String: return std::strtod(text_.c_str(), nullptr);
        default: return 0;
    }
}

int PlistValue::asInt() const {
    double d = asDouble();
    // Converting a double outside int's range is undefined, so 3e9 gives 0; NaN fails both
    // comparisons and gives 0 too. Otherwise the fraction is cut: -2.9 gives -2.
    if (!(d > -2147483648.0 && d < 2147483648.0)) return 0;
    return int(d);
}

bool PlistValue::asBool() const {
    // Case matters: "yes" and "True" match neither word and hold no number, so they are false,
    // while "1" is true.
    if (type_ == Type::String) return text_ == "true" || text_ == "YES" || asDouble() != 0;
    return asDouble() != 0;
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::String:
        case Type::Data:
        case Type::Date:
        case Type::Integer:
        case Type::Real: return text_;
        case Type::Bool: return number_ != 0 ? "true" : "false";
        default: return "";
    }
}

bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("not XML: ") + result.description();
        return false;
    }
    pugi::xml_node plist = doc.child("plist");
    // The plist wrapper is optional: without it the document's first element is read as the value.
    pugi::xml_node top = plist ? plist.first_child() : doc.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        error = "no property list in the file";
        return false;
    }
    // Clears what an earlier parse left, but only once the XML has proved well formed; until then
    // root is untouched.
    root = PlistValue();
    return PlistReader::read(top, root, error, 0);
}

bool loadPropertyList(const std::string& fileName, PlistValue& root, std::string& error, std::string* fullPath) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName), xml;
    if (path.empty()) {
        error = "file not found";
        return false;
    }
    if (!readWholeFile(path, xml)) {
        error = "cannot read the file";
        return false;
    }
    // Set before parsing, so the caller has the path even when the content is refused.
    if (fullPath) *fullPath = path;
    return parsePropertyList(xml, root, error);
}

}  // namespace platform
