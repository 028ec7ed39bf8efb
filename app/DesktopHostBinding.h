#pragma once
// Connects the desktop host to the game: its operations become the host methods the game looks
// up by name, and its reports reach the game's host entries.
#include <optional>
#include <string>

#include "platform/host/DesktopHost.h"

namespace host {

// Offers `desktop` to the game; it must outlive the binding (clearMethods() ends it).
void bindDesktopHost(platform::DesktopHost& desktop);

// Reads the social stand-in's login answer: a JSON object with the texts "token", "id", "name",
// "firstName", "lastName", "email", "gender" and the array "friends". Nothing (and a log line)
// when it is not such an object with an "id".
std::optional<platform::SocialIdentity> socialIdentityOf(const std::string& answer);

// The identity source of the desktop login stand-in: logs `socialId` in at the game service's
// social stand-in (POST "login" under the social base URL of the settings, body "id=<id>").
platform::DesktopHost::IdentitySource socialLoginThroughService(std::string socialId);

}  // namespace host
