#pragma once
// The storage the database setting names: the SQLite file in the data folder when it is empty, or
// the PostgreSQL database of a postgres:// URL.
#include <memory>
#include <string>

#include "server/ServiceStore.h"

namespace service {

// Null with `error` set (never with a password in it) when the storage cannot be opened.
std::unique_ptr<ServiceStore> openServiceStore(const std::string& database, const std::string& folder,
                                               std::string& error);

}  // namespace service
