/*
 * Turns a form body into a map of decoded fields. parse() cuts the body at "&" and each piece at
 * its first "=", and only then has formDecode() decode name and value, so an escaped "&" or "="
 * stays part of its value.
 */
#include "server/FormFields.h"

namespace service {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool formDecode(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) return false;
            int hi = hexDigit(text[i + 1]);
            int lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

bool FormFields::parse(const std::string& body) {
    fields_.clear();
    if (body.empty()) return true;
    size_t start = 0;
    // With "<=", the empty piece after a trailing "&" is looked at too: "a=1&" has size 4, start
    // becomes 4, and the piece without "=" is refused.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        size_t eq = pair.find('=');
        std::string name, value;
        if (eq == std::string::npos || !formDecode(pair.substr(0, eq), name) || name.empty() ||
            !formDecode(pair.substr(eq + 1), value) || fields_.count(name) || fields_.size() >= kMaxFields) {
            fields_.clear();
            return false;
        }
        fields_.emplace(std::move(name), std::move(value));
        start = end + 1;
    }
    return true;
}

const std::string& FormFields::get(const std::string& name) const {
    // Static, because the returned reference must outlive the call.
    static const std::string empty;
    auto it = fields_.find(name);
    return it == fields_.end() ? empty : it->second;
}

}  // namespace service
