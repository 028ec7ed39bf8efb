#pragma once
// Connects the desktop host to the game: its operations become the host methods the game looks
// up by name, and its reports reach the game's host entries.
#include <optional>
#include <string>

#include "platform/host/DesktopHost.h"

namespace host {

// Offers `desktop` to the game; it must outlive the binding (clearMethods() ends it).
void bindDesktopHost(platform::DesktopHost& desktop);

// Reads the identity the social login stand-in answers with: a JSON object with the texts
// "token", "id", "name", "firstName", "lastName", "email", "gender" and the array "friends".
// Nothing (and a log line naming the file) when the file cannot be read or is not such an object.
std::optional<platform::SocialIdentity> loadSocialIdentity(const std::string& path);

}  // namespace host
