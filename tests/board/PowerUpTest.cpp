// Power-ups in play with a scripted service: the footer's slots chosen by the level, choosing a
// cell, and the effect applied only once the service has granted the use.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/JsonText.h"
#include "app/MD5.h"
#include "app/Settings.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "tests/board/ScriptedEndpointFixture.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyEntity.h"
#include "ui/TOVButton.h"

using namespace kelvara::test;

namespace {

constexpr const char* kSalt = "power-up-test-salt-27-chars";

class PowerUpTest : public ScriptedEndpointFixture {
protected:
    void SetUp() override {
        ScriptedEndpointFixture::SetUp();
        awaitOnly("powerups.php", kSalt);
    }
    // A fixed board without lines: a joker at (1, 3), a horizontal rocket at (2, 4), a target at
    // (3, 5); slots pin, zibbet and 5 moves, two locked.
    GameScene* start(std::array<int, 7> stock) {
        app->user.fuid = "abc";
        app->user.powerUps = stock;
        app->selectedLevel = 7;
        app->isConnected = true;
        app->serviceBaseUrl = "http://service.test/";
        BoardPicture p = boardPicture({"12312312", "23123123", "31231231", "1J312312", "23H23123", "312T1231",
                                       "12312312", "23123123"});
        p.legend['J'] = 121;
        p.legend['H'] = 23;
        p.extra["powupp"] = R"([{"i":"2"},{"i":"6"},{"i":"0"}])";
        GameScene* g = play(p);
        EXPECT_EQ(g->refusedReason, "");
        g->canTouch = true;
        return g;
    }
    TOVButton* slot(GameScene* g, int i) { return g->footer->getChildByTag<TOVButton>(GameScene::kTagPowerUpSlot + i); }
    static std::string caption(TOVButton* b) {
        auto* l = b ? b->getButtonSprite()->getChildByTag<Label>(TOVButton::kTagCaption) : nullptr;
        return l ? l->getString() : "<none>";
    }
    static std::string badge(TOVButton* b) {
        auto* s = b ? b->getButtonSprite()->getChildByTag<Sprite>(GameScene::kTagPowerUpBadge) : nullptr;
        return s ? s->getSpriteFrameName() : "<none>";
    }
    // Slot `i` pressed, cell (x, y) chosen, and the choice confirmed.
    void use(GameScene* g, int i, int x, int y) {
        g->PressPowerup(slot(g, i));
        g->setPointer(Vec2(float(x), float(y)), Vec2(float(x), float(y)));
        g->PressPowerUpOk(nullptr);
    }
    std::vector<HttpCall> calls() const { return harness->transport().callsTo("powerups.php"); }
    static std::string grant(int mode, std::array<int, 7> stock) {
        Json::Value a(Json::objectValue);
        a["fuid"] = "abc";
        a["mode"] = mode;
        a["gold"] = 10;
        for (int i = 0; i < 7; ++i) a["pow" + std::to_string(i + 1)] = stock[size_t(i)];
        return jsontext::write(a);
    }
    std::string infoMessage(GameScene* g) const {
        auto* l = g->infoPopup->getChildByTag<Label>(PopupInfo::kTagMessage);
        return g->infoPopup->isOpen && l ? l->getString() : "<closed>";
    }
};

// Three entries: three usable slots and two locked ones; the stock shows with its badge, a stock
// of 0 shows the plus badge and no number.
TEST_F(PowerUpTest, TheBarFollowsTheLevelsListAndTheStock) {
    GameScene* g = start({2, 0, 0, 0, 0, 0, 0});
    const std::string pictures[5] = {"pow1.png", "pow5.png", "pow5plus.png", "powlock.png", "powlock.png"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TOVButton* b = slot(g, i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->normalFrame, pictures[i]);
        EXPECT_EQ(b->isEnabled, i < 3);
        EXPECT_EQ(b->getPosition(), GameLayout::get().footer.powerUpSlots[size_t(i)].position);
    }
    EXPECT_EQ(caption(slot(g, 0)), "2");
    EXPECT_EQ(badge(slot(g, 0)), "powcount.png");
    EXPECT_EQ(caption(slot(g, 1)), " ");
    EXPECT_EQ(badge(slot(g, 1)), "powplus.png");
    EXPECT_EQ(badge(slot(g, 3)), "<none>");

    // The zibbet without stock opens its purchase at the level's price.
    g->PressPowerup(slot(g, 1));
    ASSERT_TRUE(g->buyPopup->isOpen);
    EXPECT_EQ(g->buyPopup->buyMode, 16);
    EXPECT_EQ(g->buyPopup->price, 33);
    EXPECT_FALSE(g->powerUpSelecting);
}

// The pin on a balloon: the request names the player, the level and the mode (signed mode first);
// nothing bursts and nothing is taken until the grant, which bursts the balloon, lowers the
// stock by one and starts a gravity pass.
TEST_F(PowerUpTest, ThePinTakesEffectOnlyWhenTheServiceGrantsIt) {
    GameScene* g = start({2, 0, 0, 0, 0, 0, 0});
    g->PressPowerup(slot(g, 0));
    EXPECT_TRUE(g->powerUpSelecting);
    EXPECT_EQ(g->powerUpCode, 2);
    harness->advance(0.31);
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    EXPECT_EQ(g->footer->getChildByTag(GameScene::kTagPowerUpOk)->getPosition(), f.powerUpOk.position);
    EXPECT_TRUE(g->footer->getChildByTag(GameScene::kTagPowerUpPicture)->isVisible());
    EXPECT_EQ(slot(g, 0)->getPosition(), f.powerUpSlots[0].position + f.awayOffset) << "the bar leaves";

    GObject* balloon = g->getObject(0, 0);
    g->setPointer(Vec2(0, 0), Vec2(0, 0));
    g->PressPowerUpOk(nullptr);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].url, "http://service.test/powerups.php");
    EXPECT_EQ(calls()[0].body,
              "fuid=abc&level=7&mode=12&hdata=" + MD5::hex(std::string(kSalt) + "abc" + "12" + "7" + kSalt));
    EXPECT_FALSE(g->canTouch);
    harness->advance(2);
    EXPECT_TRUE(engine.booms.empty()) << "nothing before the grant";
    EXPECT_EQ(app->user.powerUps[0], 2);

    ASSERT_TRUE(harness->transport().answer("powerups.php", ScriptedTransport::ok(grant(12, {1, 0, 0, 0, 0, 0, 0}))));
    harness->advance(0.01);
    ASSERT_EQ(engine.booms.size(), 1u);
    EXPECT_EQ(engine.booms[0].object, balloon);
    EXPECT_EQ(app->user.powerUps[0], 1);
    EXPECT_EQ(caption(slot(g, 0)), "1");
    EXPECT_FALSE(g->powerUpSelecting);
    EXPECT_EQ(g->powerUpCode, -1);
    EXPECT_EQ(g->getObject(0, 0), nullptr) << "the cell is free";
    harness->advance(0.6);
    EXPECT_EQ(engine.count("gravity"), 1);
}

// What a power-up refuses on the device asks nothing: the pin on a target or a joker, the zibbet
// on a rocket. The zibbet on a plain balloon makes a joker once granted.
TEST_F(PowerUpTest, RefusedCellsAskNothingAndAChangeWaitsForTheGrant) {
    GameScene* g = start({2, 0, 0, 0, 1, 0, 0});
    struct Case {
        int slot, x, y;
    };
    for (const Case& c : {Case{0, 3, 5}, Case{0, 1, 3}, Case{1, 2, 4}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        use(g, c.slot, c.x, c.y);
        EXPECT_TRUE(calls().empty());
        EXPECT_TRUE(g->canTouch);
        EXPECT_TRUE(g->powerUpSelecting) << "another cell may be chosen";
        g->PressPowerUpCancel(nullptr);
        EXPECT_FALSE(g->powerUpSelecting);
    }
    use(g, 1, 0, 1);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_FALSE(g->getObject(0, 1)->isJoker());
    harness->transport().answer("powerups.php", ScriptedTransport::ok(grant(16, {2, 0, 0, 0, 0, 0, 0})));
    harness->advance(0.01);
    EXPECT_TRUE(g->getObject(0, 1)->isJoker());
    EXPECT_TRUE(g->canTouch);
    EXPECT_EQ(app->user.powerUps[4], 0);
}

// Offline the slots show the no-connection information; a failed or unusable answer applies
// nothing, keeps the stock and gives the board back.
TEST_F(PowerUpTest, WithoutTheServiceNothingIsUsed) {
    GameScene* g = start({2, 0, 0, 0, 0, 0, 0});
    app->isConnected = false;
    g->PressPowerup(slot(g, 0));
    EXPECT_FALSE(g->powerUpSelecting);
    harness->advance(1);
    EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
    g->infoPopup->pressOk(nullptr);
    harness->advance(1);
    EXPECT_TRUE(calls().empty());

    app->isConnected = true;
    for (const HttpResponse& r : {ScriptedTransport::failure(), ScriptedTransport::ok("{\"mode\":12}\n")}) {
        use(g, 0, 0, 0);
        ASSERT_TRUE(harness->transport().answer("powerups.php", r));
        harness->advance(1);
        EXPECT_TRUE(engine.booms.empty());
        EXPECT_EQ(app->user.powerUps[0], 2);
        EXPECT_TRUE(g->canTouch);
        EXPECT_FALSE(g->powerUpSelecting);
        EXPECT_EQ(infoMessage(g), Global::getLocationStr(18));
        g->infoPopup->pressOk(nullptr);
        harness->advance(1);
    }
}

// The window turns while a power-up waits for its cell: the footer is laid out for the other
// orientation with confirm and cancel shown and the bar and the menu still out of sight.
TEST_F(PowerUpTest, ATurnWhileChoosingKeepsThePowerUpState) {
    GameScene* g = start({2, 0, 0, 0, 0, 0, 0});
    g->PressPowerup(slot(g, 0));
    harness->advance(0.5);
    const Size turned(320, 480);
    harness->director().getOpenGLView().setFrameSize(turned);
    app->applicationScreenOrientationChange("0", turned);
    harness->advance(0.05);
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    EXPECT_TRUE(g->powerUpSelecting);
    EXPECT_EQ(g->footer->getChildByTag(GameScene::kTagPowerUpOk)->getPosition(), f.powerUpOk.position);
    EXPECT_EQ(slot(g, 0)->getPosition(), f.powerUpSlots[0].position + f.awayOffset);
    EXPECT_EQ(g->footer->getChildByTag(GameScene::kTagMenuButton)->getPosition(), f.menuButton.position + g->footerAway());
    g->PressPowerUpCancel(nullptr);
    harness->advance(0.5);
    auto near = [](Vec2 a, Vec2 b) { return a.distance(b) < 0.01f; };
    EXPECT_TRUE(near(slot(g, 0)->getPosition(), f.powerUpSlots[0].position)) << "the bar is back";
    EXPECT_TRUE(near(g->footer->getChildByTag(GameScene::kTagMenuButton)->getPosition(), f.menuButton.position));
}

}  // namespace
