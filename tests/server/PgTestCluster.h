#pragma once
// A throw-away PostgreSQL cluster in a temporary folder on a free loopback port, for tests and
// benchmarks: initdb and pg_ctl of the installed server, run as the unprivileged "postgres" user
// when this process is root (initdb refuses root). Stopped and removed on destruction.
#include <string>

namespace kelvara::test {

class PgTestCluster {
public:
    PgTestCluster() = default;
    ~PgTestCluster() { stop(); }
    PgTestCluster(const PgTestCluster&) = delete;
    PgTestCluster& operator=(const PgTestCluster&) = delete;

    // `durable` false turns fsync off (tests); true keeps the server's defaults (benchmarks).
    // False with `error` saying why when no server is installed or it does not start.
    bool start(bool durable, std::string& error);
    void stop();
    bool running() const { return port_ > 0; }

    // Creates the empty database `name` (letters, digits, '_'); its URL, or "" with `error` set.
    std::string createDatabase(const std::string& name, std::string& error);
    std::string url(const std::string& database) const;

private:
    void startWatchdog();

    std::string folder_, bin_, asUser_;
    int port_ = 0;
    int watchdog_ = -1, watchdogPipe_ = -1;
};

// Runs `sql` (no parameters) on the database at `url`; false with `error` set.
bool execPgSql(const std::string& url, const std::string& sql, std::string& error);

}  // namespace kelvara::test
