/*
 * Chooses the storage from the database setting: a postgres URL opens PostgreSQL, an empty setting
 * opens SQLite in the data folder, and anything else is refused with an error that shows the
 * setting only in redacted form.
 */
#include "server/OpenServiceStore.h"

#include "server/DataFolder.h"
#include "server/DatabaseUrl.h"
#include "server/PgServiceStore.h"
#include "server/SqliteServiceStore.h"

namespace service {

std::unique_ptr<ServiceStore> openServiceStore(const std::string& database, const std::string& folder,
                                               std::string& error) {
    if (isPostgresUrl(database)) return PgServiceStore::open(database, error);
    if (!database.empty()) {
        error = "the database setting must be empty (SQLite in the data folder) or a postgres:// URL, not " +
                redactedUrl(database);
        return nullptr;
    }
    std::string path = databaseIn(folder, error);
    if (path.empty()) return nullptr;
    return SqliteServiceStore::open(path, error);
}

}  // namespace service
