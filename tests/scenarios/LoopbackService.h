#pragma once
// The game service in this process on a loopback port, over a storage file in a temporary folder,
// for tests that play the game against it. It can be stopped and started again on the same port
// and storage, as a restarted service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/GameService.h"
#include "server/HttpService.h"
#include "server/ServiceSettings.h"
#include "server/SqliteServiceStore.h"

namespace kelvara::test {

class LoopbackService {
public:
    // Reads the development settings; `name` tells the test's folder from others.
    explicit LoopbackService(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("kelvara-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::string error;
        EXPECT_TRUE(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings, error))
            << error;
    }
    ~LoopbackService() {
        stop();
        std::filesystem::remove_all(folder_);
    }
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    // Opens the storage and serves on `port` (0: a free one) with `settings`; false when it cannot.
    bool start(int port = 0, int threads = 4) {
        std::string error;
        store_ = service::SqliteServiceStore::open(storageFile(), error);
        if (!store_) {
            ADD_FAILURE() << error;
            return false;
        }
        game_ = std::make_unique<service::GameService>(settings, *store_);
        http_ = std::make_unique<service::HttpService>(*game_, threads);
        port_ = http_->bind("127.0.0.1", port);
        if (port_ <= 0) {
            ADD_FAILURE() << "the service cannot listen on port " << port;
            return false;
        }
        game_->setPublicUrl(root());
        listener_ = std::thread([this] { http_->run(); });
        return true;
    }
    // Stops serving and closes the storage, as a killed service would leave it.
    void stop() {
        if (!http_) return;
        http_->stop();
        listener_.join();
        http_.reset();
        game_.reset();
        store_.reset();
    }
    bool running() const { return bool(http_); }

    int port() const { return port_; }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string storageFile() const { return (folder_ / "service.sqlite").string(); }
    // While running.
    service::SqliteServiceStore& store() { return *store_; }
    service::GameService& game() { return *game_; }

    service::ServiceSettings settings;  // used by the next start

private:
    std::filesystem::path folder_;
    std::unique_ptr<service::SqliteServiceStore> store_;
    std::unique_ptr<service::GameService> game_;
    std::unique_ptr<service::HttpService> http_;
    std::thread listener_;
    int port_ = 0;
};

}  // namespace kelvara::test
