#include "app/HostBridge.h"

#include <map>
#include <set>

#include "platform/base/Log.h"

namespace host {

namespace {

std::string keyOf(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + signature;
}

std::map<std::string, Method>& methods() {
    static std::map<std::string, Method> table;
    return table;
}

std::string call(const char* classPath, const char* name, const char* signature, const std::string& argument) {
    std::string key = keyOf(classPath, name, signature);
    auto it = methods().find(key);
    if (it != methods().end()) return it->second(argument);
    static std::set<std::string> reported;
    if (reported.insert(key).second) KWARN("host method %s is not offered by this host", key.c_str());
    return "";
}

}  // namespace

void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                    Method method) {
    std::string key = keyOf(classPath, name, signature);
    if (method) methods()[key] = std::move(method);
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
