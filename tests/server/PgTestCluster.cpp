/*
 * Builds and tears down a PostgreSQL server by running its own command-line programs through the
 * shell. start() finds the programs, makes a temporary folder, runs initdb in it and starts the
 * server on a free port; a port_ above 0 then marks the cluster as running. A watchdog process is
 * started last and shares the shutdown with stop(): closing its pipe sets it off. Databases are
 * created afterwards over ordinary connections, so url() and createDatabase() need a successful
 * start() first.
 */
#include "tests/server/PgTestCluster.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pqxx/pqxx>

namespace kelvara::test {

namespace {

// The newest installed server's programs, e.g. /usr/lib/postgresql/15/bin.
std::string serverBin() {
    // Versions are compared as numbers, so 15 beats 9, which would win as text. A missing
    // directory only sets ec and leaves the loop without entries, so the result is empty.
    std::string best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            bestVersion = version;
            best = (entry.path() / "bin").string();
        }
    }
    return best;
}

// Binding to port 0 makes the kernel choose an unused port, which getsockname then reads back. The
// socket is closed again so that the server can bind that port. Returns 0 when no port could be
// bound.
int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// The last 600 bytes of a log, where the reason for a failure usually stands; empty when the file
// cannot be read.
std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    return s.size() > 600 ? s.substr(s.size() - 600) : s;
}

}  // namespace

bool PgTestCluster::start(bool durable, std::string& error) {
    bin_ = serverBin();
    if (bin_.empty()) {
        error = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        return false;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary folder for the cluster";
        return false;
    }
    // Set before the steps that can still fail: stop() does nothing while folder_ is empty, and a
    // start() that fails later leaves the folder for stop() to remove.
    folder_ = pattern;
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user) {
            error = "running as root and there is no \"postgres\" user to run the cluster as";
            return false;
        }
        // mkdtemp makes the folder for its owner alone, so the postgres user could not create the
        // data directory in it while root owns it.
        if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            error = "cannot hand the cluster folder to the postgres user";
            return false;
        }
        asUser_ = "runuser -u postgres -- ";
    }
    const std::string data = folder_ + "/data", log = folder_ + "/log";
    // Trust authentication is why url() names the user kelvara without a password.
    std::string initdb = asUser_ + bin_ + "/initdb -D " + data +
                         " -A trust -U kelvara -E UTF8 --locale=C --no-sync >" + folder_ + "/initdb.log 2>&1";
    if (std::system(initdb.c_str()) != 0) {
        error = "initdb failed: " + tail(folder_ + "/initdb.log");
        return false;
    }
    // The port is free when picked; another program may take it before the server binds it.
    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
        const int port = freePort();
        // The Unix socket goes into the cluster's own folder, so the server needs no system-wide
        // socket directory and leaves nothing outside the folder.
        std::string options = "-p " + std::to_string(port) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1 -c max_connections=200" +
                              (durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
        std::string pgctl = asUser_ + bin_ + "/pg_ctl -D " + data + " -l " + log + " -w -t 60 -o \"" + options +
                            "\" start >/dev/null 2>&1";
        // With -w, pg_ctl returns only once the server is ready or 60 seconds have passed, so
        // port_ is set only for a server that answers. A failed attempt leaves it 0, and the loop
        // tries again with a new port.
        if (std::system(pgctl.c_str()) == 0) port_ = port;
    }
    if (port_ == 0) {
        error = "the PostgreSQL server did not start: " + tail(log);
        return false;
    }
    startWatchdog();
    return true;
}

// A shell waits on a pipe that only this process writes to; the pipe closes when this process
// stops the cluster or ends in any way (a crash, a kill), and the shell then stops the server and
// removes the folder, so no cluster outlives its test run.
void PgTestCluster::startWatchdog() {
    int fds[2];
    // Close-on-exec keeps the write end out of the watchdog's shell and of other programs started
    // later; a copy held there would keep cat from ever seeing the end of the pipe. Without a pipe
    // there is no watchdog, and stop() runs pg_ctl itself.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string script = "cat >/dev/null; " + asUser_ + bin_ + "/pg_ctl -D " + folder_ +
                               "/data -m immediate -w stop >/dev/null 2>&1; rm -rf " + folder_;
    watchdog_ = fork();
    if (watchdog_ == 0) {
        // The copy on descriptor 0 does not inherit close-on-exec, so the shell keeps it as its
        // standard input.
        dup2(fds[0], 0);
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[0]);
    if (watchdog_ < 0) {
        close(fds[1]);
        return;
    }
    watchdogPipe_ = fds[1];
}

// May be called repeatedly, and after a failed start(): the emptied folder_ ends a second call at
// once.
void PgTestCluster::stop() {
    if (folder_.empty()) return;
    if (watchdogPipe_ >= 0) {
        close(watchdogPipe_);
        watchdogPipe_ = -1;
        // Waits until the shell has stopped the server and removed the folder, so the cluster is
        // gone when stop() returns.
        waitpid(watchdog_, nullptr, 0);
    } else if (port_ > 0) {
        std::string pgctl = asUser_ + bin_ + "/pg_ctl -D " + folder_ + "/data -m immediate -w stop >/dev/null 2>&1";
        if (std::system(pgctl.c_str()) != 0) std::fprintf(stderr, "pg_ctl stop failed for %s\n", folder_.c_str());
    }
    port_ = 0;
    std::error_code ec;
    // The watchdog may have removed the folder already; this covers the paths without one, such as
    // a failed initdb.
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

std::string PgTestCluster::url(const std::string& database) const {
    return "postgresql://kelvara@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PgTestCluster::createDatabase(const std::string& name, std::string& error) {
    // The name is joined into the SQL text unquoted, so any other character is refused before a
    // connection is made.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            error = "not a database name: " + name;
            return "";
        }
    if (!execPgSql(url("postgres"), "CREATE DATABASE " + name, error)) return "";
    return url(name);
}

bool execPgSql(const std::string& url, const std::string& sql, std::string& error) {
    try {
        pqxx::connection c(url);
        // CREATE DATABASE cannot run inside a transaction block, so the statement is executed
        // without one.
        pqxx::nontransaction tx(c);
        tx.exec(sql);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kelvara::test
