#pragma once
// Checks on the values of a request: ids, names, numbers and the JSON lists the game sends. Each
// check is strict and bounded, so a value that passes is safe to store and to answer back.
#include <initializer_list>
#include <string>
#include <vector>

#include "server/FormFields.h"
#include "server/ServiceStore.h"

namespace service {

inline constexpr size_t kMaxIdLength = 64;
inline constexpr size_t kMaxNameLength = 128;
inline constexpr size_t kMaxEmailLength = 254;
inline constexpr size_t kMaxIdList = 1000;
// A support message: the player's 300 characters (up to 4 bytes each) and the device facts.
inline constexpr size_t kMaxSupportMessage = 4096;
inline constexpr size_t kMaxScoreList = kMaxLevel;
inline constexpr int kMaxStars = 3;

// A player id: 1 to 64 letters, digits, "-", "_" or ".", starting with a letter or digit. Guest ids
// carry hyphens, social ids not.
bool isPlayerId(const std::string& id);
// A social-network id: as a player id but without a hyphen (the game reads a hyphen as a guest).
bool isSocialId(const std::string& id);
// A free text of at most `limit` bytes, valid UTF-8, without control characters.
bool isText(const std::string& text, size_t limit);
// A decimal integer in [min, max], written as the game's "%d" writes it.
bool parseInt(const std::string& text, int min, int max, int& out);
// A JSON array of distinct player ids, at most kMaxIdList.
bool parseIdList(const std::string& json, std::vector<std::string>& out);
// A JSON array of {"level","scores","stars"} objects, one per level, at most kMaxScoreList.
bool parseScoreList(const std::string& json, std::vector<ScoreEntry>& out);

// The first of `names` that `fields` lacks, or "" when all are there.
std::string firstMissing(const FormFields& fields, std::initializer_list<const char*> names);

}  // namespace service
