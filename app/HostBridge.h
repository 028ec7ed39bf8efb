#pragma once
// Calls from the game to its host application. The host offers static methods that the game
// looks up by class path, method name and signature, as a mobile host exposes them; the desktop
// host (platform/host) registers its own under the same names.
#include <functional>
#include <string>

namespace host {

inline constexpr const char* kAppActivity = "com/tovrel/kelvara/AppActivity";
inline constexpr const char* kFbApi = "com/tovrel/kelvara/FbApi";

inline constexpr const char* kReturnsString = "()Ljava/lang/String;";
inline constexpr const char* kTakesString = "(Ljava/lang/String;)V";
inline constexpr const char* kNoArguments = "()V";
inline constexpr const char* kReturnsBool = "()Z";

// A host method: one text argument (empty when the signature takes none), a text result ("" for
// void, "1"/"0" for a boolean).
using Method = std::function<std::string(const std::string& argument)>;

// Offers `method` under class path, name and signature; an empty method withdraws it.
void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                    Method method);
// Withdraws every method (the host is going away).
void clearMethods();

// Calls the method; when the host has none by these names it logs once and returns "".
std::string callString(const char* classPath, const char* name, const char* signature);
void callVoid(const char* classPath, const char* name, const char* signature, const std::string& argument = "");
bool callBool(const char* classPath, const char* name, const char* signature);

}  // namespace host
