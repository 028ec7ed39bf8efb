#pragma once
// A service over fresh storage, driven without sockets, and request bodies built with the game's own
// encoder and digest, as the game builds them. Every suite runs on both storages: a SQLite file in a
// temporary folder, and a fresh database in the test binary's throw-away PostgreSQL cluster.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "server/GameService.h"
#include "server/ServiceStore.h"

namespace kelvara::test {

inline std::string enc(const std::string& text) { return Global::urlEncode(text.c_str()); }

// One users.php request as the game writes it; JSON texts carry the writer's final line feed.
struct SyncBody {
    std::string fuid = "abcde-fghij-klmno-pqrst-uvwxyz1234";
    std::string fname, lname, name, email, gender;
    int platform = 2;
    int usertype = 0;
    std::string scores = "[]\n";
    std::string udid = "device-1";
    std::string friends = "[]\n";
    std::string fbfriends = "[]\n";

    std::string body(const std::string& salt) const {
        return "fuid=" + fuid + "&fname=" + enc(fname) + "&lname=" + enc(lname) + "&name=" + enc(name) +
               "&email=" + enc(email) + "&gender=" + enc(gender) + "&platform=" + std::to_string(platform) +
               "&usertype=" + std::to_string(usertype) + "&scores=" + enc(scores) + "&udid=" + enc(udid) +
               "&friends=" + enc(friends) + "&fbfriends=" + enc(fbfriends) + "&hdata=" + MD5::hex(salt + fuid + salt);
    }
};

// A userscores.php request as the game writes it.
inline std::string scoreBody(const std::string& salt, const std::string& fuid, int level, int score, int stars,
                             const std::string& friendsJson, const std::string& fname = "") {
    std::string hdata = MD5::hex(salt + fuid + friendsJson + std::to_string(score) + std::to_string(level) +
                                 std::to_string(stars) + salt);
    return "fuid=" + fuid + "&scores=" + std::to_string(score) + "&level=" + std::to_string(level) +
           "&stars=" + std::to_string(stars) + "&fname=" + enc(fname) + "&lname=&name=&friends=" + enc(friendsJson) +
           "&hdata=" + hdata;
}

inline std::string scoresJson(std::initializer_list<std::array<int, 3>> rows) {
    std::string s = "[";
    for (const auto& r : rows) {
        if (s.size() > 1) s += ",";
        s += "{\"level\":" + std::to_string(r[0]) + ",\"scores\":" + std::to_string(r[1]) +
             ",\"stars\":" + std::to_string(r[2]) + "}";
    }
    return s + "]\n";
}

enum class Backend { Sqlite, Postgres };

std::string backendName(const ::testing::TestParamInfo<Backend>& info);
inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

// Runs a suite of ServiceFixture tests (TEST_P) on both storages.
#define KELVARA_ON_EVERY_STORAGE(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                                         \
                             ::testing::Values(::kelvara::test::Backend::Sqlite,                              \
                                               ::kelvara::test::Backend::Postgres),                           \
                             ::kelvara::test::backendName)

class ServiceFixture : public ::testing::TestWithParam<Backend> {
protected:
    // A derived SetUp returns when this skipped the test (no PostgreSQL) or failed.
    void SetUp() override;
    void TearDown() override;

    // Closes and reopens the storage, as a restarted service does.
    void open();
    // A further store on the same storage, as another service process opens it; null with `error`.
    std::unique_ptr<service::ServiceStore> openStore(std::string& error) const;
    // The storage options of the kelvara-service command: the database URL, or `folder`.
    std::vector<std::string> storageArgs(const std::string& folder) const;
    // The store those options open.
    std::unique_ptr<service::ServiceStore> openStoreOf(const std::string& folder, std::string& error) const;
    // Runs SQL without parameters on the storage behind the service.
    bool execSql(const std::string& sql, std::string& error) const;
    bool onPostgres() const { return GetParam() == Backend::Postgres; }
    bool stopped() const { return IsSkipped() || HasFatalFailure(); }

    // Posts and parses; `status` is the HTTP status the answer carried.
    Json::Value post(const std::string& path, const std::string& body, int* status = nullptr) {
        service::ServiceAnswer a = game_->post(path, body);
        if (status) *status = a.status;
        Json::Value v;
        EXPECT_TRUE(jsontext::parse(a.body, v)) << a.body;
        EXPECT_EQ(a.body.back(), '\n');
        return v;
    }
    Json::Value sync(const SyncBody& b, int* status = nullptr) { return post("users.php", b.body(salt_), status); }

    std::filesystem::path dir_;
    std::string databaseUrl_;  // empty on SQLite
    service::ServiceSettings settings_;
    std::string salt_;
    int64_t now_ = 1'800'000'000;
    std::unique_ptr<service::ServiceStore> store_;
    std::unique_ptr<service::GameService> game_;
};

}  // namespace kelvara::test
