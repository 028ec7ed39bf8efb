/*
 * Keeps one table from class path, name and signature to a host function, and sends the game's
 * three kinds of call through the same lookup. A call that finds no entry ends in an empty text,
 * which callBool reads as false.
 */
#include "app/HostBridge.h"

#include <compare>
#include <map>
#include <set>
#include <string_view>

#include "platform/base/Log.h"

namespace host {

namespace {

// A method is known by its class path, name and signature. The game asks on every scene change:
// a question builds no text.
struct KeyView {
    // Borrowed text, so a KeyView must not outlive the call whose arguments it points at.
    std::string_view classPath, name, signature;
    auto operator<=>(const KeyView&) const = default;
};

struct Key {
    std::string classPath, name, signature;
    KeyView view() const { return {classPath, name, signature}; }
};

// All three overloads compare views, so stored and borrowed keys sort alike; is_transparent lets
// find take a KeyView without building a Key.
struct ByView {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.view() < b.view(); }
    bool operator()(const Key& a, const KeyView& b) const { return a.view() < b; }
    bool operator()(const KeyView& a, const Key& b) const { return a < b.view(); }
};

std::map<Key, Method, ByView>& methods() {
    static std::map<Key, Method, ByView> table;
    return table;
}

std::string call(const char* classPath, const char* name, const char* signature, const std::string& argument) {
    const KeyView key{classPath, name, signature};
    auto it = methods().find(key);
    if (it != methods().end()) return it->second(argument);
    // Lives for the whole run: clearMethods leaves it alone, so a name reported once stays silent
    // even if the table is refilled and emptied again.
    static std::set<Key, ByView> reported;
    if (reported.find(key) == reported.end()) {
        reported.insert(Key{classPath, name, signature});
        KWARN("host method %s.%s%s is not offered by this host", classPath, name, signature);
    }
    return "";
}

}  // namespace

void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                    Method method) {
    Key key{classPath, name, signature};
    // Registering the same three texts again replaces the earlier method.
    if (method) methods()[std::move(key)] = std::move(method);
    else methods().erase(key);
}

void clearMethods() { methods().clear(); }

std::string callString(const char* classPath, const char* name, const char* signature) {
    return call(classPath, name, signature, "");
}

void callVoid(const char* classPath, const char* name, const char* signature, const std::string& argument) {
    call(classPath, name, signature, argument);
}

bool callBool(const char* classPath, const char* name, const char* signature) {
    return call(classPath, name, signature, "") == "1";
}

}  // namespace host
