/*
 * Reads the deployment settings from a JSON file into a fresh ServiceSettings, whose member
 * defaults stand wherever the file is silent. The two secrets are required and the other members
 * are optional, but a member that is present with a wrong form fails the whole load. The sections
 * share `ok` and `problem`: once one fails, the later ones are skipped and the first problem is
 * the one reported. defaultPath chooses a file name for callers that have none of their own.
 */
#include "server/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/JsonText.h"

#ifndef KELVARA_SERVICE_SETTINGS
// A build may define this macro as another string literal; the relative path here is resolved
// against the working directory of the process.
#define KELVARA_SERVICE_SETTINGS "content/service.json"
#endif

namespace service {

namespace {

// Binary mode keeps the byte count equal to the file's size. A file of exactly 65536 bytes passes
// and one byte more fails; `out` is assigned only after that test.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > ServiceSettings::kMaxFileBytes) return false;
    out = text.str();
    return true;
}

// A missing member is not a string and fails like a wrong one, so there is no default for a
// secret. The length is counted in bytes, so a non-ASCII character takes more than one of the 27.
// The problem text names the member but never its value.
bool readSecret(const Json::Value& root, const char* name, std::string& out, std::string& problem) {
    const Json::Value& v = jsontext::member(root, name);
    if (!v.isString() || v.asString().size() != ServiceSettings::kSaltLength) {
        problem = std::string("\"") + name + "\" must be a text of 27 characters";
        return false;
    }
    out = v.asString();
    return true;
}

// `out` must already hold the default, because an absent or null member returns true without
// touching it.
bool readCount(const Json::Value& root, const char* name, int& out, std::string& problem) {
    const Json::Value& v = jsontext::member(root, name);
    if (v.isNull()) return true;  // the default stays
    if (!v.isInt() || v.asInt() < 0) {
        problem = std::string("\"") + name + "\" must be a whole number of 0 or more";
        return false;
    }
    out = v.asInt();
    return true;
}

}  // namespace

bool ServiceSettings::load(const std::string& path, ServiceSettings& out, std::string& error) {
    std::string text;
    Json::Value root;
    if (!readFile(path, text)) {
        error = "service settings " + path + ": cannot be read";
        return false;
    }
    if (!jsontext::parse(text, root) || !root.isObject()) {
        error = "service settings " + path + ": not a JSON object";
        return false;
    }
    ServiceSettings s;
    std::string problem;
    // The && chain stops at the first member that fails, which keeps its problem text from being
    // overwritten by a later one.
    bool ok = readSecret(root, "signingSalt", s.signingSalt, problem) &&
              readSecret(root, "supportKey", s.supportKey, problem) &&
              readCount(root, "startingGold", s.startingGold, problem) &&
              readCount(root, "likeReward", s.likeReward, problem) &&
              readCount(root, "rateReward", s.rateReward, problem) &&
              readCount(root, "iosLikeRateShow", s.iosLikeRateShow, problem) &&
              readCount(root, "requestWaitSeconds", s.requestWaitSeconds, problem) &&
              readCount(root, "powerUpPack", s.powerUpPack, problem) &&
              readCount(root, "powerUpStockLimit", s.powerUpStockLimit, problem);
    const Json::Value& database = jsontext::member(root, "database");
    if (ok && !database.isNull()) {
        if (!database.isString()) {
            problem = "\"database\" must be a text: empty or a postgres:// URL";
            ok = false;
        } else {
            s.database = database.asString();
        }
    }
    // "prices": {"mode": [map price, level price]}; the modes named replace the defaults.
    const Json::Value& prices = jsontext::member(root, "prices");
    if (ok && !prices.isNull()) {
        if (!prices.isObject()) {
            problem = "\"prices\" must be an object of [map price, level price] pairs";
            ok = false;
        }
        // getMemberNames may only be called on an object or null, so after the failed check above
        // the loop runs over an empty list instead.
        for (const std::string& name : ok ? prices.getMemberNames() : std::vector<std::string>()) {
            const Json::Value& pair = prices[name];
            // A name that is no number, such as "life", becomes 0, which is not among the default
            // modes and is refused by the count below.
            int mode = std::atoi(name.c_str());
            // `s.prices` starts with the default modes, so the file can change the price of a mode
            // but not add one. The type tests stand before asInt, which throws on a value it
            // cannot convert.
            if (s.prices.count(mode) == 0 || !pair.isArray() || pair.size() != 2 || !pair[0].isInt() ||
                !pair[1].isInt() || pair[0].asInt() <= 0 || pair[1].asInt() <= 0) {
                problem = "\"prices\" member \"" + name + "\" must be a buy mode with two prices above 0";
                ok = false;
                break;
            }
            // {"2": [40, 50]} sets mode 2 to 40 on the map and 50 in a level; the other modes keep
            // their defaults.
            s.prices[mode] = {pair[0].asInt(), pair[1].asInt()};
        }
    }
    // "extensionPrice": [map unit, level unit] of 5 more moves or 25 more seconds.
    const Json::Value& units = jsontext::member(root, "extensionPrice");
    if (ok && !units.isNull()) {
        if (!units.isArray() || units.size() != 2 || !units[0].isInt() || !units[1].isInt() || units[0].asInt() <= 0 ||
            units[1].asInt() <= 0) {
            problem = "\"extensionPrice\" must be [map price, level price], both above 0";
            ok = false;
        } else {
            s.extensionPrice = {units[0].asInt(), units[1].asInt()};
        }
    }
    const Json::Value& pows = jsontext::member(root, "startingPowerUps");
    if (ok && !pows.isNull()) {
        // The length must match the array exactly: a shorter list is not filled up with zeros, and
        // a longer one would write past the end in the loop below.
        if (!pows.isArray() || pows.size() != s.startingPowerUps.size()) {
            problem = "\"startingPowerUps\" must be an array of 7 counts";
            ok = false;
        }
        // With `ok` in the condition, the loop does not start after a wrong length and ends at the
        // first bad count.
        for (Json::ArrayIndex i = 0; ok && i < pows.size(); ++i) {
            if (!pows[i].isInt() || pows[i].asInt() < 0) {
                problem = "\"startingPowerUps\" must be an array of 7 counts";
                ok = false;
            } else {
                s.startingPowerUps[i] = pows[i].asInt();
            }
        }
    }
    if (!ok) {
        error = "service settings " + path + ": " + problem;
        return false;
    }
    // The caller's settings are replaced in one step and only here, so a failed load leaves them
    // as they were.
    out = std::move(s);
    return true;
}

std::string ServiceSettings::defaultPath() {
    const char* env = std::getenv("KELVARA_SERVICE_SETTINGS");
    // A variable that is set but empty counts as not set.
    return env && *env ? env : KELVARA_SERVICE_SETTINGS;
}

}  // namespace service
