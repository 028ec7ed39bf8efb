// The level map on the virtual clock: where it opens, which levels open their popup, what the
// popup shows and what its play button does, the life timer and the stored sound switches.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/GameClock.h"
#include "app/Global.h"
#include "platform/scene/Label.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Sprite.h"
#include "platform/system/KeyValueStore.h"
#include "tests/ui/LevelMapFixture.h"
#include "ui/LevelAvatar.h"
#include "ui/PopupInfo.h"
#include "ui/PopupLevelBuyEntity.h"

using namespace platform;
using namespace kelvara::test;

namespace {

class LevelSceneTest : public LevelMapFixture {
protected:
    std::string labelText(Node* parent, int tag) {
        auto* label = parent ? parent->getChildByTag<Label>(tag) : nullptr;
        return label ? label->getString() : std::string("(no label)");
    }
    std::string frameOf(Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s ? s->getSpriteFrameName() : std::string("(no sprite)");
    }
    // Taps the button of `level` where it shows and lets the popup's motion end.
    void tapLevel(int level) {
        TOVButton* b = levelButton(level);
        ASSERT_NE(b, nullptr) << "level " << level << " shows";
        harness->tap(middleOf(b));
        harness->advance(1);
    }
};

}  // namespace

// The map opens with the player's level in the middle of the screen; a player at the start sees
// the start of the map.
TEST_F(LevelSceneTest, OpensScrolledToThePlayersLevel) {
    for (int level : {1, 7, 9}) {
        SCOPED_TRACE(level);
        app.reset();
        harness.reset();
        startApp();
        app->user.level = level;
        showMap();
        TOVButton* b = levelButton(level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getButtonSprite()->getSpriteFrameName(), "btn_levels.png") << "the current level";
        const float x = middleOf(b).x;
        if (level <= 2) EXPECT_FLOAT_EQ(map->table()->getContentOffset().x, 0);
        else EXPECT_NEAR(x, app->designSize.width / 2, 1);
    }
}

// Back from a won level with "Next Level" chosen, the map opens that level's popup by itself,
// except after the last level, which has none.
TEST_F(LevelSceneTest, NextLevelChosenOnTheResultOpensItsPopup) {
    for (int next : {4, LevelScene::kLastLevel}) {
        SCOPED_TRACE(next);
        app.reset();
        harness.reset();
        startApp();
        app->user.level = 4;
        app->selectedLevel = next;
        app->nextLevelPending = true;
        showMap();
        harness->advance(1);
        EXPECT_FALSE(app->nextLevelPending);
        EXPECT_EQ(levelPopup()->isOpen, next != LevelScene::kLastLevel);
        if (next != LevelScene::kLastLevel) {
            EXPECT_EQ(levelPopup()->levelNumber, next);
        }
    }
}

// Completed and current levels open the popup; a locked level and a level without its file show
// as locked and do not.
TEST_F(LevelSceneTest, OnlyOpenShippedLevelsOpenThePopup) {
    // Every level the map shows is shipped, so the levels come from a folder holding the first ten.
    std::string folder = (std::filesystem::temp_directory_path() / "kelvara-levels-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "/levels/level" + std::to_string(n) + ".fml";
        std::filesystem::create_directories(folder + "/levels");
        std::filesystem::copy_file(std::string(KELVARA_CONTENT_DIR) + name, folder + name);
    }
    FileUtils::getInstance().setSearchPaths({KELVARA_ASSET_DIR, folder});
    startApp();
    app->user.level = 12;  // beyond the files: 11 and 12 have none
    showMap();
    struct Case {
        int level;
        const char* picture;
        bool opens;
    } cases[] = {{3, "btn_level.png", true},   {10, "btn_level.png", true}, {11, "btn_levelp.png", false},
                 {12, "btn_levelp.png", false}, {13, "btn_levelp.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        map->floatLevel(c.level);
        harness->advance(0.1);
        TOVButton* b = levelButton(c.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getButtonSprite()->getSpriteFrameName(), c.picture);
        EXPECT_EQ(b->isEnabled, c.opens);
        harness->tap(middleOf(b));
        harness->advance(1);
        EXPECT_EQ(levelPopup()->isOpen, c.opens);
        if (c.opens) {
            EXPECT_EQ(levelPopup()->levelNumber, c.level);
        }
        map->showLevel(c.level);  // also when asked directly
        EXPECT_EQ(levelPopup()->isOpen, c.opens);
        levelPopup()->closePopup(true, false);
        harness->advance(1.5);
    }
    std::filesystem::remove_all(folder);
}

// The popup shows the level's number, its goals in order with the counter first, its budget
// (time as minutes and seconds, with the extras bought) and its power-up slots.
TEST_F(LevelSceneTest, PopupShowsNumberGoalsAndBudget) {
    startApp();
    app->user.level = 10;
    app->user.extraTime = 5;
    app->user.powerUps = {0, 3, 0, 0, 0, 0, 0};
    app->guestScores.setConfirmedResult(5, 0, 2);
    showMap();
    struct Case {
        int level;
        std::string counter;
        std::vector<std::string> goals;  // frames after the counter
        std::vector<int> slots;
    } cases[] = {
        {1, "30", {"o1_1.png", "o2_1.png"}, {0, 2, 3, -1, -1}},
        {4, "01:35", {"o3_1.png", "o4_1.png"}, {1, 2, 3, 5, 6}},
        {5, "30", {"tr2_2.png", "o2_1.png"}, {0, 2, 3, 4, 6}},
        {9, "40", {"tr1_2.png", "tr2_2.png", "tr3_2.png", "tr4_2.png"}, {0, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        map->showLevel(c.level);
        harness->advance(1);
        PopupLevelPlay* p = levelPopup();
        ASSERT_TRUE(p->isOpen);
        EXPECT_EQ(labelText(p, PopupLevelPlay::kTagTitle), "Level " + std::to_string(c.level));
        EXPECT_EQ(labelText(p, PopupLevelPlay::kTagGoalRow + 2), c.counter);
        for (size_t i = 0; i < c.goals.size(); ++i)
            EXPECT_EQ(frameOf(p->getChildByTag(PopupLevelPlay::kTagGoalRow + 3 + int(i))), c.goals[i]) << i;
        EXPECT_EQ(p->getChildByTag(PopupLevelPlay::kTagGoalRow + 3 + int(c.goals.size())), nullptr);
        for (int i = 0; i < PopupLevelPlay::kSlots; ++i) {
            auto* slot = p->getChildByTag<TOVButton>(PopupLevelPlay::kTagSlot + i);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->value, c.slots[size_t(i)]) << i;
            EXPECT_EQ(slot->isEnabled, c.slots[size_t(i)] != -1) << i;
        }
        // Power-up 2 is slot kind 3: the player owns three.
        auto* owned = p->getChildByTag<TOVButton>(PopupLevelPlay::kTagSlot + 2);
        EXPECT_EQ(labelText(owned->getButtonSprite(), TOVButton::kTagCaption), "3");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p->getChildByTag(PopupLevelPlay::kTagStar + i)->isVisible(), c.level == 5 && i < 2) << i;
        p->closePopup(true, false);
        harness->advance(1.5);
    }
    map->showLevel(2);
    harness->advance(1);
    EXPECT_EQ(labelText(levelPopup(), PopupLevelPlay::kTagGoalRow + 4), "5000") << "a score level's target";
}

TEST_F(LevelSceneTest, TimeBudgetIsWrittenAsMinutesAndSeconds) {
    EXPECT_EQ(PopupLevelPlay::counterText(1, 75), "01:15");
    EXPECT_EQ(PopupLevelPlay::counterText(1, 9), "00:09");
    EXPECT_EQ(PopupLevelPlay::counterText(1, 600), "10:00");
    EXPECT_EQ(PopupLevelPlay::counterText(0, 9), "9");
}

// Without a life the play button starts nothing and offers the information path instead; with
// lives it takes one, once however often it is pressed, and goes to the level through the
// loading scene.
TEST_F(LevelSceneTest, PlayTakesALifeAndStartsTheLevel) {
    startApp();
    app->user.life = 0;
    app->user.timeStamp = int(gameNow()) + 5 * 1800 - 1;
    showMap();
    map->showLevel(1);
    harness->advance(1);
    auto* play = levelPopup()->getChildByTag<TOVButton>(PopupLevelPlay::kTagPlay);
    harness->tap(middleOf(play));
    harness->advance(1);
    EXPECT_EQ(app->sceneKind, kLevelScene);
    EXPECT_EQ(app->user.life, 0);
    EXPECT_FALSE(levelPopup()->isOpen);
    ASSERT_TRUE(map->buyPopup->isOpen) << "a life is offered instead";
    EXPECT_EQ(map->buyPopup->buyMode, PopupLevelBuyEntity::kModeLife);

    // Closing the offer returns to the level popup.
    harness->tap(middleOf(map->buyPopup->getChildByTag(PopupLevelBuyEntity::kTagClose)));
    harness->advance(1);
    EXPECT_TRUE(levelPopup()->isOpen);

    app->user.life = 5;
    app->user.timeStamp = 0;
    harness->tap(middleOf(play));
    harness->tap(middleOf(play));
    EXPECT_EQ(app->user.life, 4);
    EXPECT_EQ(app->sceneKind, kGameScene);
    EXPECT_EQ(app->selectedLevel, 1);
    EXPECT_EQ(app->levelFileName, "level1.fml");
    harness->advance(1);
    EXPECT_EQ(harness->find<LevelScene>({0}), nullptr) << "the map has gone";
}

// A power-up slot closes the popup for the offer of its power-up at the map's price, and closing
// the offer brings the level popup back. A locked slot does nothing.
TEST_F(LevelSceneTest, PowerUpSlotOffersItsPowerUpAndComesBack) {
    openMap();
    map->showLevel(1);
    harness->advance(1);
    PopupLevelPlay* p = levelPopup();
    harness->tap(middleOf(p->getChildByTag(PopupLevelPlay::kTagSlot + 4)));
    harness->advance(1);
    EXPECT_TRUE(p->isOpen) << "the locked slot does nothing";
    harness->tap(middleOf(p->getChildByTag(PopupLevelPlay::kTagSlot + 1)));
    harness->advance(1);
    EXPECT_FALSE(p->isOpen);
    PopupLevelBuyEntity* buy = map->buyPopup;
    ASSERT_TRUE(buy->isOpen);
    const int code = p->powerUpSlots.size() > 1 ? p->powerUpSlots[1] : -1;
    EXPECT_EQ(buy->buyMode, code + 10);
    EXPECT_EQ(buy->price, PopupLevelBuyEntity::priceOf(code + 10, false, 1));
    harness->tap(middleOf(buy->getChildByTag(PopupLevelBuyEntity::kTagClose)));
    harness->advance(1);
    EXPECT_TRUE(p->isOpen);
    EXPECT_FALSE(buy->isOpen);
}

// The timer counts down from the refill time and reads "Full" once the life has come back. The
// display follows a tick of one second, so each moment is checked to within that second.
TEST_F(LevelSceneTest, LifeTimerCountsDownAndALifeArrivesAfter1800Seconds) {
    startApp();
    app->user.life = 5;
    app->user.timeStamp = 0;
    const double taken = harness->now();
    app->setMinusLife();
    showMap();
    Node* bar = map->getChildByTag(LevelScene::kTagStatusBar);
    EXPECT_EQ(labelText(bar, LevelScene::kTagLives), "4");
    EXPECT_EQ(labelText(bar, LevelScene::kTagTimer), "29:59");
    // The texts shown from `from` to `to` seconds after the life was taken.
    auto shown = [&](double from, double to) {
        harness->advance(taken + from - harness->now());
        std::set<std::string> texts;
        while (harness->now() < taken + to) {
            harness->advance(0.1);
            texts.insert(labelText(bar, LevelScene::kTagTimer));
        }
        return texts;
    };
    EXPECT_TRUE(shown(60, 62).count("28:59"));
    EXPECT_TRUE(shown(1790, 1798).count("00:05"));
    EXPECT_EQ(app->user.life, 4);
    EXPECT_FALSE(shown(1790, 1798).count("Full"));
    EXPECT_TRUE(shown(1798, 1802).count("Full"));
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(app->user.timeStamp, 0);
    EXPECT_EQ(labelText(bar, LevelScene::kTagLives), "5");
}

// The menu's switches are stored: a new application on the same store starts with them off.
TEST_F(LevelSceneTest, SoundSwitchesAreStoredAndStayOffAfterARestart) {
    openMap();
    auto press = [&](int tag) {
        harness->tap(middleOf(map->getChildByTag(tag)));
        harness->advance(1);
    };
    press(LevelScene::kTagMenu);
    EXPECT_TRUE(map->menuOpen);
    press(LevelScene::kTagMenuMusic);
    press(LevelScene::kTagMenuEffect);
    EXPECT_FALSE(app->isSound);
    EXPECT_FALSE(app->isEffect);
    EXPECT_FALSE(store->getBoolForKey("user_issound", true));
    EXPECT_FALSE(store->getBoolForKey("user_iseffect", true));

    app.reset();
    harness.reset();
    openMap();
    EXPECT_FALSE(app->isSound);
    EXPECT_FALSE(app->isEffect);
    EXPECT_EQ(map->getChildByTag<TOVButton>(LevelScene::kTagMenuMusic)->getButtonSprite()->getSpriteFrameName(),
              "btn_menu_soundp.png");
    EXPECT_EQ(map->getChildByTag<TOVButton>(LevelScene::kTagMenuEffect)->getButtonSprite()->getSpriteFrameName(),
              "btn_menu_effectp.png");
}

// The exit button goes to the title; while no title scene is built into the game the map stays.
TEST_F(LevelSceneTest, ExitGoesToTheTitleAndStaysWithoutOne) {
    openMap();
    SceneRegistry::registerScene(kMainScene, nullptr);
    map->PressMenuExitBtn(nullptr);
    harness->advance(1);
    EXPECT_EQ(app->sceneKind, kLevelScene);
    EXPECT_EQ(harness->find<LevelScene>({0}), map);
    SceneRegistry::registerScene(kMainScene, [this] { return probeScene("main"); });
    map->PressMenuExitBtn(nullptr);
    EXPECT_EQ(app->sceneKind, kMainScene);
}

// Turned to portrait, the map, its fixed controls and an open popup take the portrait layout.
TEST_F(LevelSceneTest, TurningTheScreenLaysTheMapOutAgain) {
    openMap({480, 320});
    map->showLevel(1);
    harness->advance(1);
    ASSERT_FLOAT_EQ(map->getChildByTag<ProgressTimer>(LevelScene::kTagMenuBar)->getRotation(), 90);
    app->applicationScreenOrientationChange("0", Size(320, 480));
    harness->advance(0.5);
    EXPECT_EQ(app->screenType, 3);
    const LEVEL_DEF& def = LevelLayout::get();
    EXPECT_FLOAT_EQ(def.tableScale, 480.f / 360.f);
    EXPECT_EQ(map->getContentSize(), Size(320, 480));
    EXPECT_FLOAT_EQ(map->table()->getScale(), def.tableScale);
    EXPECT_EQ(map->table()->getViewSize(), def.tableSize);
    EXPECT_EQ(map->getChildByTag(LevelScene::kTagStatusBar)->getPosition(), def.statusPosition);
    EXPECT_EQ(map->getChildByTag(LevelScene::kTagMessages)->getPosition(), def.messagesButton.position);
    EXPECT_FLOAT_EQ(map->getChildByTag<ProgressTimer>(LevelScene::kTagMenuBar)->getRotation(), 0);
    // The popup rests in the middle of the portrait screen, moved up by its offset.
    PopupLevelPlay* p = levelPopup();
    const PLEVELPLAY_DEF& pd = PopupLevelPlayLayout::get();
    EXPECT_FLOAT_EQ(p->getPositionX(), (320 - p->getContentSize().width) / 2 + pd.centreOffset.x);
    EXPECT_FLOAT_EQ(p->getPositionY(), (480 - p->getContentSize().height) / 2 + pd.centreOffset.y);
    EXPECT_NE(levelButton(1), nullptr);
}

// The first friend on a level stands on it with up to six stacked behind; the frame fans them out
// and back. A gate not passed hides the level's avatars and stars.
TEST_F(LevelSceneTest, AvatarsStackFanOutAndHideBehindAClosedGate) {
    startApp();
    app->user.level = 1;
    for (int i = 0; i < 8; ++i) {
        GameFriendsDM f;
        f.fuid = "F" + std::to_string(i) + "-guest";
        f.level = 3;
        app->arrayGameFriends.push_back(f);
    }
    app->guestScores.setConfirmedResult(3, 0, 3);
    showMap();
    harness->advance(1);
    Node* page = map->table()->cellAtIndex(0);
    ASSERT_NE(page, nullptr);
    auto stacked = [&](int p) { return page->getChildByTag(LevelScene::kTagStackedAvatar + 25 * 3 + (p - 1)); };
    for (int p = 1; p <= 6; ++p) EXPECT_NE(stacked(p), nullptr) << p;
    EXPECT_EQ(stacked(7), nullptr) << "the eighth is not shown";
    TOVButton* frame = nullptr;
    for (const RefPtr<Node>& child : page->getChildren())
        if (auto* b = dynamic_cast<TOVButton*>(child.get()); b && b->value == 3 && b->callback == buttonHandler(&LevelScene::PressOpenAvatar))
            frame = b;
    ASSERT_NE(frame, nullptr);
    const Vec2 before = stacked(2)->getPosition();
    map->PressOpenAvatar(frame);
    harness->advance(0.5);
    EXPECT_EQ(stacked(2)->getPosition(), before + LevelLayout::get().avatarFanStep * 2);
    map->PressOpenAvatar(frame);
    harness->advance(0.5);
    EXPECT_EQ(stacked(2)->getPosition(), before);
    auto starsOn = [](Node* n) {
        int count = 0;
        for (const RefPtr<Node>& child : n->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->getSpriteFrameName().rfind("lstar", 0) == 0) ++count;
        return count;
    };
    EXPECT_EQ(starsOn(page), 3);

    // Level 3 behind a gate nobody has opened yet.
    HelpMoldelDM gate;
    gate.level = 3;
    gate.usercount = 2;
    app->arrayHelp.push_back(gate);
    map->refreshScene();
    page = map->table()->cellAtIndex(0);
    EXPECT_EQ(stacked(1), nullptr);
    EXPECT_EQ(starsOn(page), 0);
}

// The counters as the status bar shows them: lives cut to 5, no negative gold, at most 99 unread
// messages, and no badge or pulse without any.
TEST_F(LevelSceneTest, StatusBarCountersKeepToTheirRange) {
    startApp();
    app->user.life = 7;
    app->user.gold = -20;
    app->messageCount = 120;
    showMap();
    Node* bar = map->getChildByTag(LevelScene::kTagStatusBar);
    EXPECT_EQ(labelText(bar, LevelScene::kTagLives), "5");
    EXPECT_EQ(app->user.life, 5);
    EXPECT_EQ(labelText(bar, LevelScene::kTagGold), "0");
    EXPECT_EQ(app->user.gold, 0);
    auto* messages = map->getChildByTag<TOVButton>(LevelScene::kTagMessages);
    EXPECT_EQ(labelText(messages->getButtonSprite(), TOVButton::kTagCaption), "99");
    EXPECT_TRUE(messages->getButtonSprite()->getChildByTag(LevelScene::kTagMessageBadge)->isVisible());
    EXPECT_NE(messages->getActionByTag(LevelScene::kTagMessagePulse), nullptr);
    app->messageCount = 0;
    map->refreshMessageCounter();
    EXPECT_EQ(labelText(messages->getButtonSprite(), TOVButton::kTagCaption), " ");
    EXPECT_FALSE(messages->getButtonSprite()->getChildByTag(LevelScene::kTagMessageBadge)->isVisible());
    EXPECT_EQ(messages->getActionByTag(LevelScene::kTagMessagePulse), nullptr);

    // The lives plus button does nothing with full lives; offline, gold and messages say so.
    map->PressGiveLife(nullptr);
    harness->advance(1);
    EXPECT_FALSE(map->infoPopup->isOpen);
    map->PressGiveGold(nullptr);
    harness->advance(1);
    EXPECT_TRUE(map->infoPopup->isOpen);
    EXPECT_EQ(labelText(map->infoPopup, PopupInfo::kTagMessage), Global::getLocationStr(18));
}

// A second press on the menu button while it folds out sends everything back at once.
TEST_F(LevelSceneTest, MenuFoldsOutAndBack) {
    openMap({320, 480});
    const LEVEL_DEF& def = LevelLayout::get();
    Node* exitButton = map->getChildByTag(LevelScene::kTagMenuExit);
    auto* bar = map->getChildByTag<ProgressTimer>(LevelScene::kTagMenuBar);
    map->PressMenu(nullptr);
    harness->advance(1);
    EXPECT_EQ(exitButton->getPosition(), def.menuItems[2].open);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    map->PressMenu(nullptr);
    harness->advance(0.1);
    map->PressMenu(nullptr);
    harness->advance(0.1);
    map->PressMenu(nullptr);
    harness->advance(1);
    EXPECT_FALSE(map->menuOpen);
    EXPECT_EQ(exitButton->getPosition(), def.menuItems[2].folded);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 1);
}

// A guest id always gets the same generated avatar, in range also for bytes above 127.
TEST_F(LevelSceneTest, GuestAvatarsFollowTheId) {
    EXPECT_EQ(guestAvatarNumber("a-b"), ('a' + '-' + 'b') % 39 + 1);
    for (const char* id : {"AB12C-9D3F1-00000-11111-2222233333", "\xff\xfe-\xfd", "-"}) {
        const int n = guestAvatarNumber(id);
        EXPECT_GE(n, 1) << id;
        EXPECT_LE(n, 39) << id;
        EXPECT_EQ(n, guestAvatarNumber(id));
    }
}

// Buying from the map: a pin from the level popup asks the map's price and comes back in its slot
// with the service's stock; a gate bought with gold opens the gate of the player's open level,
// stored with the gold in one step.
TEST_F(LevelSceneTest, PurchasesFromTheMapAskTheMapsPricesAndTakeTheServicesAnswer) {
    openMap();
    harness->transport().setResponder([](const HttpCall& c) -> std::optional<HttpResponse> {
        if (c.url.find("buyentity.php") != std::string::npos) return std::nullopt;
        return ScriptedTransport::failure();
    });
    app->user.fuid = "abc";
    app->user.gold = 60;
    app->user.level = 5;
    app->isConnected = true;
    app->serviceBaseUrl = "http://service.test/";
    HelpMoldelDM gate;
    gate.level = 5;
    app->arrayHelp = {gate};
    map->showLevel(1);
    harness->advance(1);
    PopupLevelPlay* p = levelPopup();
    ASSERT_EQ(p->powerUpSlots.size() > 1 ? p->powerUpSlots[1] : -1, 2) << "level 1 offers the pin second";
    harness->tap(middleOf(p->getChildByTag(PopupLevelPlay::kTagSlot + 1)));
    harness->advance(1);
    PopupLevelBuyEntity* buy = map->buyPopup;
    harness->tap(middleOf(buy->getChildByTag(PopupLevelBuyEntity::kTagBuy)));
    std::vector<HttpCall> calls = harness->transport().callsTo("buyentity.php");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(ScriptedTransport::formField(calls[0].body, "gold"), "9");
    EXPECT_EQ(ScriptedTransport::formField(calls[0].body, "level"), "1");
    harness->transport().answer(
        "buyentity.php",
        ScriptedTransport::ok(
            "{\"error\":0,\"fuid\":\"abc\",\"gold\":51,\"mode\":12,\"pow1\":3,\"pow2\":0,\"pow3\":0,\"pow4\":0,"
            "\"pow5\":0,\"pow6\":0,\"pow7\":0}\n"));
    harness->advance(1);
    EXPECT_EQ(app->user.powerUps[0], 3);
    EXPECT_EQ(labelText(map->getChildByTag(LevelScene::kTagStatusBar), LevelScene::kTagGold), "51");
    ASSERT_TRUE(p->isOpen) << "the level popup comes back";
    auto* pin = p->getChildByTag<TOVButton>(PopupLevelPlay::kTagSlot + 1);
    EXPECT_EQ(labelText(pin->getButtonSprite(), TOVButton::kTagCaption), "3") << "with the new stock";
    p->closePopup(true, false);
    harness->advance(1);

    map->showGiveLock(nullptr, 5);
    harness->advance(1);
    EXPECT_EQ(buy->price, 48);
    buy->pressBuy(nullptr);
    harness->transport().answer("buyentity.php",
                                ScriptedTransport::ok("{\"error\":0,\"fuid\":\"abc\",\"gold\":3,\"mode\":2}\n"));
    harness->advance(1);
    EXPECT_TRUE(app->arrayHelp[0].isp);
    EXPECT_EQ(app->user.gold, 3);
    EXPECT_NE(store->getStringForKey("user_guest").find("\"gold\":3"), std::string::npos);
    EXPECT_FALSE(buy->isOpen);
}
