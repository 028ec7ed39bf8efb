#pragma once
// JSON as the game stores and sends it, read without ever throwing: a missing or mistyped value
// reads as 0, false or "". Written texts are compact (no blanks), members in ascending byte
// order, UTF-8 as it is, with a final line feed.
#include <json/json.h>

#include <string>

namespace jsontext {

// Texts above this are refused before parsing, with an error line naming the cap: the game's
// largest texts (a player record, a friends list) are tens of KB, and the parsed tree takes many
// times the text's size.
inline constexpr size_t kMaxTextBytes = size_t(4) << 20;

// Parses `text` into `out`; false (and `out` null) when it is not JSON or is above kMaxTextBytes.
// Texts nested deeper than anything the game writes are refused before the parser sees them (its
// depth guard throws).
bool parse(const std::string& text, Json::Value& out);
// The compact form of `value`, ending in a line feed.
std::string write(const Json::Value& value);

// Numbers in the int range and booleans; anything else 0.
int toInt(const Json::Value& v);
// Booleans and numbers (non-zero is true); anything else false.
bool toBool(const Json::Value& v);
// Strings only; anything else "".
std::string toString(const Json::Value& v);

// The member `name` of an object, or null for a missing member or a value that is no object.
const Json::Value& member(const Json::Value& object, const char* name);
// Element `i` of an array, or null when out of range or no array.
const Json::Value& element(const Json::Value& array, Json::ArrayIndex i);

inline int intMember(const Json::Value& o, const char* name) { return toInt(member(o, name)); }
inline bool boolMember(const Json::Value& o, const char* name) { return toBool(member(o, name)); }
inline std::string stringMember(const Json::Value& o, const char* name) { return toString(member(o, name)); }

}  // namespace jsontext
