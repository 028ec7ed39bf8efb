#pragma once
// XML property lists (the format of sprite-sheet atlases and particle descriptions) read into a
// small value tree. Reads never fail: a missing key or a value of another type gives 0, false,
// "" or an empty node, so callers check what they need and refuse bad files themselves.
#include <map>
#include <string>
#include <vector>

namespace platform {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    // The member `key` of a dict, or an empty node.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    // Dict members in key order, or an empty map.
    const std::map<std::string, PlistValue>& members() const;
    // Array items, or an empty list.
    const std::vector<PlistValue>& items() const;
    // Numbers and booleans convert to each other; a string converts when it holds a number.
    double asDouble() const;
    float asFloat() const { return float(asDouble()); }
    int asInt() const;
    bool asBool() const;
    // The text of a string, date or data (base64) node, or a number as text.
    std::string asString() const;

private:
    friend class PlistReader;
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0;
    std::map<std::string, PlistValue> dict_;
    std::vector<PlistValue> array_;
};

// Parses an XML property list; false with the reason in `error` when it is not one.
bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error);
// Reads a property list through the file finder; false with the reason in `error`.
bool loadPropertyList(const std::string& fileName, PlistValue& root, std::string& error, std::string* fullPath = nullptr);

}  // namespace platform
