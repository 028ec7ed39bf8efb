#include "profile/ScoreTables.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/JsonText.h"
#include "platform/base/Log.h"

// Zeroed as bytes: a new guest clears both tables of every account at each start.
void ScoreTables::clear() {
    unsent.reset();
    std::memset(best.data(), 0, best.size() * sizeof(int));
    std::memset(stars.data(), 0, stars.size() * sizeof(int));
}

bool ScoreTables::recordResult(int level, int score, int starCount) {
    if (level < 0 || level >= kLevels) {
        KWARN("a result for level %d is outside the score tables and is not recorded", level);
        return false;
    }
    unsent.set(size_t(level));
    best[size_t(level)] = std::max(best[size_t(level)], score);
    stars[size_t(level)] = std::max(stars[size_t(level)], starCount);
    return true;
}

namespace {
void appendInts(std::string& out, const std::vector<int>& values) {
    char digits[16];
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, values[i]).ptr);
    }
}
}  // namespace

const std::string& ScoreTables::toStoredText() const {
    Written& w = written_;
    if (!w.text.empty() && w.unsent == unsent && w.best == best && w.stars == stars) return w.text;
    // The compact JSON writer's form: members in ascending order, no blanks, a final line feed.
    std::string& out = w.text;
    out.clear();
    out += "{\"us\":[";
    appendInts(out, best);
    out += "],\"uss\":[";
    for (size_t i = 0; i < unsent.size(); ++i) {
        if (i) out += ',';
        out += unsent[i] ? "true" : "false";
    }
    out += "],\"ust\":[";
    appendInts(out, stars);
    out += "]}\n";
    w.unsent = unsent;
    w.best = best;
    w.stars = stars;
    return out;
}

bool ScoreTables::fromStoredText(const std::string& text) {
    clear();
    if (text.empty()) return true;
    Json::Value root;
    if (!jsontext::parse(text, root) || !root.isObject()) return false;
    const Json::Value& us = jsontext::member(root, "us");
    const Json::Value& uss = jsontext::member(root, "uss");
    const Json::Value& ust = jsontext::member(root, "ust");
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(kLevels); ++i) {
        unsent[i] = jsontext::toBool(jsontext::element(uss, i));
        best[i] = jsontext::toInt(jsontext::element(us, i));
        stars[i] = jsontext::toInt(jsontext::element(ust, i));
    }
    return true;
}
