// The support form of the title scene against the real service on loopback: a message typed into
// the form arrives with every field decoded as typed and is kept in the service's storage.
// Game time is virtual; the answer comes in real time and is handed over as the clock moves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "app/MainScene.h"
#include "app/Settings.h"
#include "platform/system/HttpClient.h"
#include "server/GameService.h"
#include "server/HttpService.h"
#include "server/ServiceSettings.h"
#include "server/SqliteServiceStore.h"
#include "tests/app/GameAppFixture.h"
#include "ui/PopupSupport.h"

using namespace kelvara::test;

namespace {

class SupportLoopback : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        MainScene::registerScene();
        dir_ = std::filesystem::temp_directory_path() / ("kelvara-support-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(service::ServiceSettings::load(KELVARA_SOURCE_DIR "/content/service.json", settings_, error)) << error;
        store_ = service::SqliteServiceStore::open((dir_ / "service.sqlite").string(), error);
        ASSERT_TRUE(store_) << error;
        game_ = std::make_unique<service::GameService>(settings_, *store_);
        http_ = std::make_unique<service::HttpService>(*game_, 2);
        port_ = http_->bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        game_->setPublicUrl(root());
        listener_ = std::thread([this] { http_->run(); });
    }
    void TearDown() override {
        platform::HttpClient::getInstance().shutdown();
        if (http_) {
            http_->stop();
            listener_.join();
        }
        http_.reset();
        game_.reset();
        store_.reset();
        GameAppFixture::TearDown();
        Settings::setCurrent(Settings());
        std::filesystem::remove_all(dir_);
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool runUntil(const std::function<bool()>& done, double seconds = 2) {
        for (double t = 0; t < seconds && !done(); t += 0.05) {
            harness->awaitAnswers(5);
            harness->advance(0.05);
        }
        return done();
    }
    void press(Node* node) {
        const Size& s = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // The stored support messages, one "name|email|subject|message|user" line each.
    std::vector<std::string> storedMessages() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir_ / "service.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name, email, subject, message, user FROM support_messages", -1, &st,
                                   nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW) {
                    std::string row;
                    for (int i = 0; i < 5; ++i)
                        row += std::string(i ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    rows.push_back(row);
                }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }

    std::filesystem::path dir_;
    service::ServiceSettings settings_;
    std::unique_ptr<service::SqliteServiceStore> store_;
    std::unique_ptr<service::GameService> game_;
    std::unique_ptr<service::HttpService> http_;
    std::thread listener_;
    int port_ = 0;
};

TEST_F(SupportLoopback, AMessageFromTheFormIsKeptByTheService) {
    Settings::overrideServiceRoot(root());
    start();
    Settings::overrideServiceRoot("");
    harness->useRealTransport();
    showScene(kMainScene);
    auto* main = dynamic_cast<MainScene*>(app->currentLayer);
    ASSERT_TRUE(main && main->supportPopup);
    ASSERT_TRUE(runUntil([&] { return app->isConnected; })) << "the guest sync of the title";
    app->user.fname = "Ann";
    app->user.lname = "O'Lee";

    press(main->getChildByTag(MainScene::kTagSupport));
    harness->advance(1);
    PopupSupport* form = main->supportPopup;
    press(form->emailField);
    ASSERT_TRUE(harness->type("ann+1@example.org"));
    press(form->messageField);
    ASSERT_TRUE(harness->type("Tea & biscuits = 100%"));
    const std::string text = PopupSupport::messageText("Tea & biscuits = 100%");
    press(form->getChildByTag(PopupSupport::kTagSend));

    ASSERT_TRUE(runUntil([&] { return !storedMessages().empty(); }));
    EXPECT_EQ(storedMessages(),
              std::vector<std::string>{"Ann O'Lee|ann+1@example.org||" + text + "|" + app->user.fuid});
}

}  // namespace
