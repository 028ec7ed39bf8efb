#pragma once
// Where the service keeps its database.
#include <string>

namespace service {

// $XDG_DATA_HOME/kelvara-service, else ~/.local/share/kelvara-service.
std::string defaultDataFolder();
// The database file inside `folder`, which is created when missing; "" with `error` set when it
// cannot be.
std::string databaseIn(const std::string& folder, std::string& error);

}  // namespace service
