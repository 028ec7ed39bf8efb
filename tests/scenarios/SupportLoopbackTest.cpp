// The support form of the title scene against the real service on loopback: a message typed into
// the form arrives with every field decoded as typed and is kept in the service's storage.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/MainScene.h"
#include "tests/scenarios/LoopbackGameFixture.h"
#include "ui/PopupSupport.h"

using namespace kelvara::test;

namespace {

// Drives the title's support form by taps and typed text, then reads the service's SQLite file
// directly to see what was kept. The test connects before it sets the names and opens the form,
// and polls storedMessages() until a row appears. The expected row takes its message from the
// form's own messageText(), so the check is about delivery and decoding, not wording.
class SupportLoopback : public LoopbackGameFixture {
protected:
    void press(Node* node) {
        const Size& s = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // The stored support messages, one "name|email|subject|message|user" line each.
    std::vector<std::string> storedMessages() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        // Read-only, so polling cannot create or change the file. A failed open or prepare gives
        // an empty list, which the polling reads as "nothing yet".
        if (sqlite3_open_v2(service_->storageFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name, email, subject, message, user FROM support_messages", -1, &st,
                                   nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW) {
                    std::string row;
                    // Column 0 gets no separator, and an empty subject shows as two bars in a row.
                    for (int i = 0; i < 5; ++i)
                        row += std::string(i ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    rows.push_back(row);
                }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }

};

TEST_F(SupportLoopback, AMessageFromTheFormIsKeptByTheService) {
    startGame();
    showScene(kMainScene);
    auto* main = dynamic_cast<MainScene*>(app->currentLayer);
    ASSERT_TRUE(main && main->supportPopup);
    ASSERT_TRUE(connect()) << "the guest sync of the title";
    app->user.fname = "Ann";
    app->user.lname = "O'Lee";

    press(main->getChildByTag(MainScene::kTagSupport));
    harness->advance(1);
    PopupSupport* form = main->supportPopup;
    press(form->emailField);
    // The plus here and the ampersand, blanks, equals and percent signs below have meanings in
    // form encoding, so a missed step would change the stored text.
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
