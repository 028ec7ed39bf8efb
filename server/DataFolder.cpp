/*
 * Picks the data folder from the environment and forms the path of the database file in it.
 */
#include "server/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace service {

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) return std::string(xdg) + "/kelvara-service";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kelvara-service";
}

std::string databaseIn(const std::string& folder, std::string& error) {
    std::error_code ec;
    // A folder that already exists sets no error, so later starts pass here too.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder + ": " + ec.message();
        return "";
    }
    return (std::filesystem::path(folder) / "service.sqlite").string();
}

}  // namespace service
