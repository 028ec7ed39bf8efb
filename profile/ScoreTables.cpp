#include "profile/ScoreTables.h"

#include <algorithm>

#include "app/JsonText.h"
#include "platform/base/Log.h"

void ScoreTables::clear() {
    unsent.reset();
    std::fill(best.begin(), best.end(), 0);
    std::fill(stars.begin(), stars.end(), 0);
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

std::string ScoreTables::toStoredText() const {
    Json::Value us(Json::arrayValue), uss(Json::arrayValue), ust(Json::arrayValue);
    us.resize(kLevels);
    uss.resize(kLevels);
    ust.resize(kLevels);
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(kLevels); ++i) {
        us[i] = best[i];
        uss[i] = bool(unsent[i]);
        ust[i] = stars[i];
    }
    Json::Value root(Json::objectValue);
    root["us"] = std::move(us);
    root["uss"] = std::move(uss);
    root["ust"] = std::move(ust);
    return jsontext::write(root);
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
