#pragma once
// Non-throwing reads of level JSON: a missing or mistyped value reads as 0 or "" instead of
// reaching a jsoncpp accessor that would throw.
#include <json/json.h>

#include <string>

namespace leveljson {

// Parses `text` with the default (non-strict) reader. Text nested deeper than the reader could
// handle without throwing is refused before parsing. On failure `error` says why, briefly.
bool parse(const std::string& text, Json::Value& root, std::string& error);

// The member `name` of `object`; a null value when `object` is not an object or lacks it.
const Json::Value& member(const Json::Value& object, const char* name);
// Element `index` of `array`; a null value when `array` is not an array or is shorter.
const Json::Value& element(const Json::Value& array, unsigned index);
// Number of elements of an array; 0 for any other value.
unsigned length(const Json::Value& array);

// A number truncated towards zero and clamped to the int range; any other value reads 0.
int toInt(const Json::Value& v);
// A number truncated towards zero, unclamped (every int and far beyond held exactly); any other
// value reads 0.
double toWhole(const Json::Value& v);
// A whole number as text, "2147483647" or "-3000000000" (no exponent, no fraction).
std::string wholeText(double v);
// A text of decimal digits only that fits an int; anything else (numbers included) reads 0.
int digitsToInt(const Json::Value& v);
// A text as it is; any other value reads "".
std::string toString(const Json::Value& v);

}  // namespace leveljson
