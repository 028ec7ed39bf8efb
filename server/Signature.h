#pragma once
// Request signatures: "hdata" is the MD5, in lowercase hexadecimal, of the request's listed values
// printed one after another, framed by the signing salt.
#include <initializer_list>
#include <string>
#include <string_view>

namespace service {

// The digest of salt + values + salt.
std::string framedSignature(const std::string& salt, std::initializer_list<std::string_view> values);
// The digest of salt + values (the like and rate reward carries no closing salt).
std::string openSignature(const std::string& salt, std::initializer_list<std::string_view> values);
// Compares in time independent of where the texts differ.
bool signatureMatches(const std::string& expected, const std::string& given);

}  // namespace service
