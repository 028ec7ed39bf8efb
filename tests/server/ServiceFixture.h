#pragma once
// A service over a fresh SQLite file in a temporary folder, driven without sockets, and request
// bodies built with the game's own encoder and digest, as the game builds them.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "server/GameService.h"
#include "server/SqliteServiceStore.h"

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

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("kelvara-service-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings_, error))
            << error;
        salt_ = settings_.signingSalt;
        open();
    }
    void TearDown() override {
        game_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Closes and reopens the storage, as a restarted service does.
    void open() {
        game_.reset();
        store_.reset();
        std::string error;
        store_ = service::SqliteServiceStore::open((dir_ / "service.sqlite").string(), error);
        ASSERT_TRUE(store_) << error;
        game_ = std::make_unique<service::GameService>(settings_, *store_, [this] { return now_; });
        game_->setPublicUrl("http://127.0.0.1:9/");
    }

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
    service::ServiceSettings settings_;
    std::string salt_;
    int64_t now_ = 1'800'000'000;
    std::unique_ptr<service::SqliteServiceStore> store_;
    std::unique_ptr<service::GameService> game_;
};

}  // namespace kelvara::test
