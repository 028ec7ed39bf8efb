/*
 * Feeds a salt and a request's values through MD5 and compares the resulting digest texts.
 */
#include "server/Signature.h"

#include "app/MD5.h"

namespace service {

std::string openSignature(const std::string& salt, std::initializer_list<std::string_view> values) {
    MD5 md5;
    md5.update(salt);
    for (std::string_view v : values) md5.update(v);
    return md5.hexdigest();
}

std::string framedSignature(const std::string& salt, std::initializer_list<std::string_view> values) {
    MD5 md5;
    md5.update(salt);
    for (std::string_view v : values) md5.update(v);
    md5.update(salt);
    return md5.hexdigest();
}

bool signatureMatches(const std::string& expected, const std::string& given) {
    // Equal lengths keep given[i] in range below.
    if (expected.size() != given.size()) return false;
    // One differing byte leaves a bit set for good, since OR never clears it; the loop has no
    // early exit.
    unsigned char diff = 0;
    for (size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return diff == 0;
}

}  // namespace service
