/*
 * Gives each test its own storage and a GameService over it. SetUp() makes a fresh folder and, for
 * PostgreSQL, a fresh database in a cluster shared by the whole binary; open() then builds the
 * store and the game on top. An empty databaseUrl_ or a set one carries the choice of storage to
 * the helpers that open further stores.
 */
#include "tests/server/ServiceFixture.h"

#include <sqlite3.h>

#include <mutex>

#include "server/OpenServiceStore.h"
#include "tests/server/PgTestCluster.h"

namespace kelvara::test {

namespace {

// The binary's one cluster, started by the first test that needs it and stopped after the last.
class PgEnvironment : public ::testing::Environment {
public:
    PgTestCluster* cluster(std::string& why) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Starting is tried once: after a failure, later tests get the same reason at once instead
        // of waiting for another attempt. The stop() removes what a half-finished start left
        // behind.
        if (!tried_) {
            tried_ = true;
            if (!cluster_.start(false, unavailable_)) cluster_.stop();
        }
        why = unavailable_;
        return cluster_.running() ? &cluster_ : nullptr;
    }
    void TearDown() override { cluster_.stop(); }

private:
    std::mutex mutex_;
    bool tried_ = false;
    std::string unavailable_;
    PgTestCluster cluster_;
};

// Registered during static initialization, before the tests run. GoogleTest owns the object and
// deletes it, so it must not be deleted here.
PgEnvironment* const pgEnvironment =
    static_cast<PgEnvironment*>(::testing::AddGlobalTestEnvironment(new PgEnvironment));

}  // namespace

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void ServiceFixture::SetUp() {
    static std::atomic<int> counter{0};
    const int n = counter++;
    // The process id separates test binaries running at the same time, and the counter separates
    // tests within one; the database name below uses the same pair.
    dir_ = std::filesystem::temp_directory_path() /
           ("kelvara-service-test-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string error;
    ASSERT_TRUE(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings_, error))
        << error;
    salt_ = settings_.signingSalt;
    if (onPostgres()) {
        std::string why;
        PgTestCluster* cluster = pgEnvironment->cluster(why);
        // The skip returns from SetUp() before open(), so store_ and game_ stay null; derived
        // set-ups and tests check stopped() before using them.
        if (!cluster) GTEST_SKIP() << "no PostgreSQL for the PostgreSQL run of this test: " << why;
        databaseUrl_ = cluster->createDatabase("test_" + std::to_string(::getpid()) + "_" + std::to_string(n), error);
        ASSERT_FALSE(databaseUrl_.empty()) << error;
    }
    open();
}

void ServiceFixture::TearDown() {
    // The game was built over *store_, so it goes first; the folder goes once the store is closed.
    game_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
}

void ServiceFixture::open() {
    game_.reset();
    store_.reset();
    std::string error;
    store_ = openStore(error);
    ASSERT_TRUE(store_) << error;
    // The clock reads now_ at each call, so a test moves the service's time by changing that
    // field.
    game_ = std::make_unique<service::GameService>(settings_, *store_, [this] { return now_; });
    game_->setPublicUrl("http://127.0.0.1:9/");
}

std::unique_ptr<service::ServiceStore> ServiceFixture::openStore(std::string& error) const {
    return service::openServiceStore(databaseUrl_, dir_.string(), error);
}

std::vector<std::string> ServiceFixture::storageArgs(const std::string& folder) const {
    if (onPostgres()) return {"--db", databaseUrl_};
    return {"--data", folder};
}

std::unique_ptr<service::ServiceStore> ServiceFixture::openStoreOf(const std::string& folder,
                                                                   std::string& error) const {
    return service::openServiceStore(databaseUrl_, folder, error);
}

bool ServiceFixture::execSql(const std::string& sql, std::string& error) const {
    if (onPostgres()) return execPgSql(databaseUrl_, sql, error);
    sqlite3* db = nullptr;
    // A second connection to the service's SQLite file, apart from store_.
    bool ok = sqlite3_open((dir_ / "service.sqlite").string().c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it is copied before the close. sqlite3_open
    // normally provides a handle even when it fails, which is why the close is unconditional.
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

}  // namespace kelvara::test
