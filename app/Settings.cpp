/*
 * Reads the settings from a JSON file, checks them and holds the one copy the process uses. A
 * caller loads into its own Settings and hands it to setCurrent, which applies the service root
 * override, if one was given, before storing it.
 */
#include "app/Settings.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/JsonText.h"
#include "platform/system/FileUtils.h"

#ifndef KELVARA_DEFAULT_SETTINGS
#define KELVARA_DEFAULT_SETTINGS "content/settings.json"
#endif

namespace {
Settings g_current;
std::string g_serviceRoot;

// A length of 0 accepts any non-empty text; otherwise the size must match exactly, counted in
// bytes. The problem text gives the member's name and expected length but not its value, which
// keeps the salts and the key out of messages.
bool readMember(const Json::Value& root, const char* name, size_t length, std::string& out, std::string& problem) {
    const Json::Value& v = root[name];
    if (!v.isString()) {
        problem = std::string("\"") + name + "\" is missing or not a text";
        return false;
    }
    out = v.asString();
    if (length && out.size() != length) {
        problem = std::string("\"") + name + "\" must have " + std::to_string(length) + " characters";
        return false;
    }
    if (!length && out.empty()) {
        problem = std::string("\"") + name + "\" is empty";
        return false;
    }
    return true;
}
}  // namespace

bool Settings::load(const std::string& path, Settings& out, std::string& error) {
    std::string text;
    if (!platform::readWholeFile(path, text, kMaxFileBytes)) {
        error = "settings file " + path + ": cannot be read";
        return false;
    }
    // The game's reader: a text nested too deep for jsoncpp is refused, not thrown over.
    Json::Value root;
    if (!jsontext::parse(text, root) || !root.isObject()) {
        error = "settings file " + path + ": not a JSON object";
        return false;
    }
    // Filled apart from `out`, so a failed load leaves the caller's settings as they were.
    Settings s;
    std::string problem;
    // The chain stops at the first bad member, and that is the one the error names.
    if (!readMember(root, "configBaseUrl", 0, s.configBaseUrl, problem) ||
        !readMember(root, "supportBaseUrl", 0, s.supportBaseUrl, problem) ||
        !readMember(root, "socialBaseUrl", 0, s.socialBaseUrl, problem) ||
        !readMember(root, "signingSalt", kSigningSaltLength, s.signingSalt, problem) ||
        !readMember(root, "levelSalt", kLevelSaltLength, s.levelSalt, problem) ||
        !readMember(root, "supportKey", kSupportKeyLength, s.supportKey, problem)) {
        error = "settings file " + path + ": " + problem;
        return false;
    }
    // These may be absent: a missing or non-text entry becomes an empty string, not an error.
    for (auto [name, field] : {std::pair{"socialPagePath", &s.socialPagePath}, std::pair{"iosStoreUrl", &s.iosStoreUrl},
                               std::pair{"androidStoreUrl", &s.androidStoreUrl}})
        *field = root[name].isString() ? root[name].asString() : "";
    out = std::move(s);
    return true;
}

std::string Settings::defaultPath() {
    // A variable set to an empty text counts as not set.
    const char* env = std::getenv("KELVARA_SETTINGS");
    return env && *env ? env : KELVARA_DEFAULT_SETTINGS;
}

void Settings::useServiceRoot(const std::string& root) {
    std::string base = root;
    // The slash is added only when missing, so roots "base" and "base/" both give "base/support/".
    if (base.empty() || base.back() != '/') base += '/';
    configBaseUrl = base;
    supportBaseUrl = base + "support/";
    socialBaseUrl = base + "social/";
}

const Settings& Settings::current() { return g_current; }
void Settings::setCurrent(Settings s) {
    // The override takes effect only here, so overrideServiceRoot has to be called before
    // setCurrent; settings already stored keep their addresses.
    if (!g_serviceRoot.empty()) s.useServiceRoot(g_serviceRoot);
    g_current = std::move(s);
}

void Settings::overrideServiceRoot(std::string root) { g_serviceRoot = std::move(root); }
