#pragma once
// Form bodies as the game writes them (application/x-www-form-urlencoded): fields joined by "&",
// names and values percent-encoded with a blank as "+". Decoding is the exact inverse; a body that
// the game's encoder could not have produced is refused whole.
#include <map>
#include <string>

namespace service {

class FormFields {
public:
    static constexpr size_t kMaxFields = 32;

    // Splits and decodes `body`; false for a broken escape, a field without "=", a repeated
    // name or more than kMaxFields fields.
    bool parse(const std::string& body);

    bool has(const std::string& name) const { return fields_.count(name) != 0; }
    // The decoded value, or "" when the field is absent.
    const std::string& get(const std::string& name) const;

private:
    std::map<std::string, std::string> fields_;
};

// The inverse of the game's form encoding; false for a "%" not followed by two hex digits.
bool formDecode(const std::string& text, std::string& out);

}  // namespace service
