#pragma once
// The database setting: empty for the embedded SQLite file, or a PostgreSQL connection URL that may
// carry a password and so is only ever shown redacted.
#include <string>

namespace service {

// "postgres://..." or "postgresql://...".
bool isPostgresUrl(const std::string& url);
// The URL with its password (user:PASSWORD@ or a password= parameter) replaced by "***".
std::string redactedUrl(const std::string& url);

}  // namespace service
