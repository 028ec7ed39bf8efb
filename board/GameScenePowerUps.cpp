// GameScene: the footer's power-up bar and the use of a power-up on a cell. The service grants
// every use: the effect is applied, and the stock taken, only when its answer arrives.
#include <algorithm>
#include <string>
#include <tuple>

#include "app/GameApp.h"
#include "app/JsonText.h"
#include "board/GameScene.h"
#include "net/ServiceRequests.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Log.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/TOVButton.h"

using namespace platform;

namespace {

// Carries a power-up from the footer bar to the board. PressPowerup swaps the bar for a large
// picture with confirm and cancel when the slot has stock, and opens the buy popup when it has
// none. PressPowerUpOk checks the chosen cell, locks touch and asks the service; onhttpPowerUpOk
// then stores the reported stock and bursts or changes the object. powerUpCode, powerUpSelecting
// and selectedCell carry the use from step to step, and leavePowerUp clears them. placePowerUps
// sets the footer's nodes in place at once, while the open and close methods slide them.
constexpr int kSlotZ = 30, kUseZ = 31;
constexpr double kBarMove = 0.3;
constexpr float kBurstWait = 0.55f;
constexpr double kShineSeconds = 0.4;

const char* slotPicture(int code) {
    // Codes 0 and 1 have the two plus pictures, and codes 2 to 8 show pow1 to pow7, so code 4
    // gives pow3.png. Other codes, such as the -1 of an unused slot, show the lock.
    static const char* const pictures[] = {"pow5plus.png", "pow25plus.png", "pow1.png", "pow2.png", "pow3.png",
                                           "pow4.png",     "pow5.png",      "pow6.png", "pow7.png"};
    return code >= 0 && code <= 8 ? pictures[code] : "powlock.png";
}

const char* largePicture(int i) {
    static const char* const pictures[] = {"pow1.png", "pow2.png", "pow3.png", "pow4.png",
                                           "pow5.png", "pow6.png", "pow7.png"};
    // There is no range check: i must be 0 to 6. Picture i belongs to code i + 2.
    return pictures[i];
}

// Codes 0 and 1 have no stock of their own, so pressing them leads to the buy popup.
bool usesStock(int code) { return code >= 2 && code <= 8; }

void slide(Node* node, Vec2 to, double seconds) {
    if (!node) return;
    // An earlier slide still running would pull the node towards its old goal. Stopping by tag
    // leaves the node's other actions alone.
    node->stopAllActionsByTag(GameScene::kHudSlideTag);
    RefPtr<Action> move = MoveTo::create(seconds, to);
    move->setTag(GameScene::kHudSlideTag);
    node->runAction(move);
}

// Kinds a change power-up (modes 14 to 18) makes of a balloon.
int changeKind(int mode) {
    switch (mode) {
        case 14: return GObject::kHorizontal;
        case 15: return GObject::kVertical;
        case 16: return GObject::kJoker;
        case 17: return GObject::kKey;
        // Mode 18 ends here. Other numbers would too, but the caller has already limited the mode
        // to 12 to 18 and sent 12 and 13 to the burst.
        default: return GObject::kHeliumKind;
    }
}

}  // namespace

int GameScene::powerUpStock(int code) const {
    const GameApp* app = GameApp::getInstance();
    // Code 2 reads powerUps[0] and code 8 reads powerUps[6]. The test comes first because codes 0
    // and 1 would give a negative index.
    return app && usesStock(code) ? app->user.powerUps[size_t(code - 2)] : 0;
}

void GameScene::buildPowerUpBar() {
    if (!footer) return;
    // The old slots go first, or a rebuilt bar would hold two children under the same tag.
    for (int i = 0; i < kPowerUpSlots; ++i)
        if (Node* old = footer->getChildByTag(kTagPowerUpSlot + i)) old->removeFromParent();
    // Unseen, the footer has no buttons: a power-up is only chosen by touch.
    if (nodesAreDrawn()) buildPowerUpButtons();
    // A new attempt starts with no power-up in use.
    powerUpRequest.release();
    powerUpCode = -1;
    powerUpSelecting = false;
    // New slots start with a blank caption and the plus badge; this puts in the stock.
    refreshPowerUps();
    placeFooter();
}

void GameScene::buildPowerUpButtons() {
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    const std::vector<int>* codes = gameLevel ? &gameLevel->powupp : nullptr;
    for (int i = 0; i < kPowerUpSlots; ++i) {
        // The level's list may be shorter than the bar, or there may be no level. Such slots get
        // -1, which shows the lock and disables the button.
        const int code = codes && size_t(i) < codes->size() ? (*codes)[size_t(i)] : -1;
        const DEF_BUTTON& place = f.powerUpSlots[size_t(i)];
        RefPtr<TOVButton> slot = TOVButton::create();
        slot->initWithFileName(slotPicture(code), nullptr, place.size, buttonHandler(&GameScene::PressPowerup), this,
                               true, f.powerUpCaption, " ", true);
        slot->setScale(place.scale);
        // The button carries its code; refreshPowerUps and PressPowerup read it back from here.
        slot->value = code;
        slot->isEnabled = code != -1;
        if (code != -1)
            if (Sprite* face = slot->getButtonSprite()) {
                RefPtr<Sprite> badge = Sprite::createWithSpriteFrameName("powplus.png");
                badge->setPosition(f.powerUpBadgePosition);
                // One step below the caption, so that the stock number is drawn over the badge.
                face->addChild(badge, TOVButton::kCaptionZ - 1, kTagPowerUpBadge);
            }
        footer->addChild(slot, kSlotZ, kTagPowerUpSlot + i);
    }
    // The large pictures and the confirm and cancel buttons are made once with the footer.
    if (!footer->getChildByTag(kTagPowerUpOk)) {
        for (int i = 0; i < 7; ++i) {
            RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(largePicture(i));
            picture->setVisible(false);
            footer->addChild(picture, kUseZ, kTagPowerUpPicture + i);
        }
        for (auto [tag, frame, handler] :
             {std::tuple{int(kTagPowerUpOk), "pow_use_ok.png", buttonHandler(&GameScene::PressPowerUpOk)},
              std::tuple{int(kTagPowerUpCancel), "pow_use_cancel.png", buttonHandler(&GameScene::PressPowerUpCancel)}}) {
            const DEF_BUTTON& place = tag == kTagPowerUpOk ? f.powerUpOk : f.powerUpCancel;
            RefPtr<TOVButton> button = TOVButton::create();
            button->initWithFileName(frame, nullptr, place.size, handler, this, false, {}, nullptr, true);
            button->setScale(place.scale);
            footer->addChild(button, kUseZ, tag);
        }
    }
}

void GameScene::refreshPowerUps() {
    if (!footer) return;
    for (int i = 0; i < kPowerUpSlots; ++i) {
        auto* slot = footer->getChildByTag<TOVButton>(kTagPowerUpSlot + i);
        if (!slot) continue;
        const int stock = powerUpStock(slot->value);
        // A stock of 3 shows "3" on the count badge; a stock of 0 shows a blank caption and the
        // plus badge.
        slot->setLabelString(stock > 0 ? std::to_string(stock) : " ");
        Sprite* face = slot->getButtonSprite();
        auto* badge = face ? face->getChildByTag<Sprite>(kTagPowerUpBadge) : nullptr;
        if (badge) badge->setSpriteFrame(stock > 0 ? "powcount.png" : "powplus.png");
    }
}

// Sets everything without animation from powerBarShown, powerUpSelecting and powerUpCode. During a
// use, footerAway is added to the menu buttons' current positions, so they must stand at their
// normal places when this is called.
void GameScene::placePowerUps() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    const bool barOpen = powerBarShown && !powerUpSelecting;
    for (int i = 0; i < kPowerUpSlots; ++i)
        if (Node* slot = footer->getChildByTag(kTagPowerUpSlot + i)) {
            // A slide still running would carry the slot away from the position set next.
            slot->stopAllActionsByTag(kHudSlideTag);
            const Vec2 open = f.powerUpSlots[size_t(i)].position;
            slot->setPosition(barOpen ? open : open + f.awayOffset);
        }
    // A power-up in use keeps the menu button and the menu out of sight.
    if (powerUpSelecting)
        for (int tag : {int(kTagMenuButton), int(kTagEffectButton), int(kTagMusicButton), int(kTagExitButton)})
            if (Node* button = footer->getChildByTag(tag)) button->setPosition(button->getPosition() + footerAway());
    // The code is checked as well, because the picture is found by powerUpCode - 2.
    const bool choosing = powerUpSelecting && usesStock(powerUpCode);
    for (int i = 0; i < 7; ++i)
        if (Node* picture = footer->getChildByTag(kTagPowerUpPicture + i)) {
            picture->stopAllActionsByTag(kHudSlideTag);
            picture->setScale(f.powerUpPictureScale);
            picture->setVisible(choosing && i == powerUpCode - 2);
            picture->setPosition(f.powerUpPicturePosition + (choosing ? Vec2() : f.awayOffset));
        }
    for (int tag : {int(kTagPowerUpOk), int(kTagPowerUpCancel)})
        if (Node* button = footer->getChildByTag(tag)) {
            button->stopAllActionsByTag(kHudSlideTag);
            const DEF_BUTTON& place = tag == kTagPowerUpOk ? f.powerUpOk : f.powerUpCancel;
            button->setPosition(choosing ? place.position : place.position + f.awayOffset);
        }
}

void GameScene::openPowerUps() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    for (int i = 0; i < kPowerUpSlots; ++i)
        slide(footer->getChildByTag(kTagPowerUpSlot + i), f.powerUpSlots[size_t(i)].position, t(kBarMove));
}

void GameScene::closePowerUps() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    for (int i = 0; i < kPowerUpSlots; ++i)
        slide(footer->getChildByTag(kTagPowerUpSlot + i), f.powerUpSlots[size_t(i)].position + f.awayOffset,
              t(kBarMove));
}

// Expects a code from 2 to 8, as PressPowerup has checked; code 5, for example, brings in picture
// 3.
void GameScene::openPowerUpOkCancel(int code) {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    // closePowerUpOkCancel slides the last picture out but leaves it visible, so it is hidden here
    // before the next one appears.
    for (int i = 0; i < 7; ++i)
        if (Node* picture = footer->getChildByTag(kTagPowerUpPicture + i)) picture->setVisible(false);
    if (Node* picture = footer->getChildByTag(kTagPowerUpPicture + code - 2)) {
        picture->setVisible(true);
        picture->setScale(f.powerUpPictureScale);
        slide(picture, f.powerUpPicturePosition, t(kBarMove));
    }
    slide(footer->getChildByTag(kTagPowerUpOk), f.powerUpOk.position, t(kBarMove));
    slide(footer->getChildByTag(kTagPowerUpCancel), f.powerUpCancel.position, t(kBarMove));
}

void GameScene::closePowerUpOkCancel() {
    if (!footer) return;
    const GAME_FOOTER_DEF& f = GameLayout::get().footer;
    for (int i = 0; i < 7; ++i) {
        Node* picture = footer->getChildByTag(kTagPowerUpPicture + i);
        // Just the picture in use is visible, so the other six stay where they are.
        if (picture && picture->isVisible()) slide(picture, f.powerUpPicturePosition + f.awayOffset, t(kBarMove));
    }
    slide(footer->getChildByTag(kTagPowerUpOk), f.powerUpOk.position + f.awayOffset, t(kBarMove));
    slide(footer->getChildByTag(kTagPowerUpCancel), f.powerUpCancel.position + f.awayOffset, t(kBarMove));
}

void GameScene::PressPowerup(Node* sender) {
    auto* slot = dynamic_cast<TOVButton*>(sender);
    const GameApp* app = GameApp::getInstance();
    if (!canTouch || !slot || !app) return;
    // Both using and buying need the service, so the connection is checked before either.
    if (!app->isConnected) {
        showConnectionNotPowerUp(nullptr);
        return;
    }
    if (powerUpSelecting || !powerBarShown) return;
    const int code = slot->value;
    // From here powerUpSelecting blocks further slot presses until leavePowerUp clears it.
    if (usesStock(code) && powerUpStock(code) > 0) {
        powerUpCode = code;
        powerUpSelecting = true;
        hideMenu();
        closePowerUps();
        openPowerUpOkCancel(code);
        return;
    }
    // Reached by codes 0 and 1 and by power-ups whose stock is 0.
    showGivePowerUp(nullptr, code, app->selectedLevel, continueCount);
}

// Ends a use, whether cancelled, refused or done. It neither slides out the confirm buttons nor
// unlocks touch; the callers see to both.
void GameScene::leavePowerUp() {
    if (Node* marker = getChildByTag(kTagSelectMarker)) marker->setVisible(false);
    // (-1, -1) stands for no cell chosen, and PressPowerUpOk and onhttpPowerUpOk test for it.
    selectedCell = targetCell = Vec2(-1, -1);
    powerUpCode = -1;
    powerUpSelecting = false;
    showMenu();
    openPowerUps();
}

void GameScene::PressPowerUpCancel(Node*) {
    if (!canTouch) return;  // a use waits for the service
    leavePowerUp();
    closePowerUpOkCancel();
}

void GameScene::PressPowerUpOk(Node*) {
    if (!powerUpSelecting || !canTouch) return;
    GObject* o = getObject(int(selectedCell.x), int(selectedCell.y));
    // These early returns keep the power-up selected, so the player can choose another cell or
    // cancel.
    if (selectedCell == Vec2(-1, -1) || !o || !usesStock(powerUpCode)) return;
    // Codes 2 and 3 burst the object (modes 12 and 13); codes 4 to 8 change its kind (modes 14 to
    // 18).
    const bool burst = powerUpCode <= 3;
    if (burst && (o->isTarget() || o->isLockKey() || o->isLowBalloon() || o->isWeightObject() || o->isJoker())) return;
    // A change needs a plain balloon without a padlock or a lock key, a narrower rule than the one
    // for bursts.
    if (!burst && (!o->isNormalBalloon() || o->isLock() || o->isLockKey())) return;
    const GameApp* app = GameApp::getInstance();
    if (!app || !app->isConnected) {
        // Offline nothing is asked: the board stays the player's.
        PressPowerUpCancel(nullptr);
        showConnectionNotPowerUp(nullptr);
        return;
    }
    // Must come after the offline branch, since PressPowerUpCancel does nothing while touch is
    // locked. A refused use or a changed object unlocks touch in onhttpPowerUpOk; a burst leaves
    // it locked into the gravity pass.
    canTouch = false;
    const net::ServiceRequest r =
        net::ServiceRequests::current().powerUps(app->user.fuid, app->selectedLevel, powerUpCode + 10);
    // The callback holds the scene by a bare pointer, so the request must not outlive the scene.
    powerUpRequest.send(net::makeHttpRequest(
        r, [this](HttpRequest* client, const HttpResponse& response) { onhttpPowerUpOk(client, response); }));
    closePowerUpOkCancel();
}

void GameScene::onhttpPowerUpOk(HttpRequest*, const HttpResponse& response) {
    Json::Value answer;
    // A grant is a JSON object with a "fuid" member. With anything else, an empty body included,
    // the known stock stays as it was.
    if (!response.succeeded || response.body.empty() || !jsontext::parse(response.body, answer) ||
        !answer.isObject() || !answer.isMember("fuid")) {
        if (!response.succeeded) KLOG("power-up: the service did not grant it (%s)", response.error.c_str());
        else KWARN("power-up: the service's answer is not a grant; nothing is used");
        leavePowerUp();
        showConnectionNotPowerUp(nullptr);
        canTouch = true;
        return;
    }
    GameApp* app = GameApp::getInstance();
    if (!app) return;
    // The stock lives on the service; the device keeps the last one it was told.
    for (int i = 0; i < UserDM::kPowerUpCount; ++i)
        app->user.powerUps[size_t(i)] = jsontext::intMember(answer, ("pow" + std::to_string(i + 1)).c_str());
    // The mode comes from the answer, not from powerUpCode, so the service decides which effect is
    // applied.
    const int mode = jsontext::intMember(answer, "mode");
    GObject* o = getObject(int(selectedCell.x), int(selectedCell.y));
    if (mode < 12 || mode > 18 || selectedCell == Vec2(-1, -1) || !o) {
        // Nothing to apply it to: the stock is the service's, and the player gets the board back.
        if (mode < 12 || mode > 18) KWARN("power-up: the service granted mode %d, which no power-up has", mode);
        leavePowerUp();
        closePowerUpOkCancel();
        refreshScene();
        canTouch = true;
        return;
    }
    // Copied because selectedCell is cleared two lines below, while both effects still need the
    // cell.
    const Vec2 cell = selectedCell;
    if (Node* marker = getChildByTag(kTagSelectMarker)) marker->setVisible(false);
    selectedCell = targetCell = Vec2(-1, -1);
    if (mode <= 13)
        burstWithPowerUp(o, cell);
    else {
        o->setHorizontalVerticalBomb(changeKind(mode), 0);
        addShine(boardNode, getBalloonPosCenter(cell.x, cell.y), 0, kShineSeconds, kBoardShineZ);
        // A changed object leaves no gap and starts no gravity pass, so touch returns at once.
        canTouch = true;
    }
    refreshScene();
    leavePowerUp();
}

void GameScene::burstWithPowerUp(GObject* object, Vec2 cell) {
    // Holds the object while the burst runs and its board cell, which also refers to it, is
    // cleared.
    RefPtr<GObject> o(object);
    // Colour and kind are read before the burst engine gets the object, because the point
    // animations below still need them.
    const int colour = o->getEnumType();
    const bool bomb = o->isBomb(), horizontal = o->isLineHorizontal(), vertical = o->isLineVertical();
    // The burst counts as combo level 1; the level goes back to 0 once the point animations have
    // been started.
    comboLevel = 1;
    o->boomStarted = true;
    if (burstEngine) {
        burstEngine->startSpecialBoom(*this, *o, colour, 0);
        // The cell is emptied only when startBoom returns true; otherwise the object stays on the
        // board.
        if (burstEngine->startBoom(*this, *o, true, false, Vec2(0, 0), 0, false))
            board[size_t(cell.x)][size_t(cell.y)] = nullptr;
        burstEngine->startPointAnim(*this, getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(3), colour, 0, true);
    } else {
        KERROR("power-up: this build has no bursts; the object at (%d, %d) stays", int(cell.x), int(cell.y));
    }
    // A bomb passes this test and the next, so it gets both animations; a line object gets the one
    // for its direction.
    if (horizontal || bomb) setSpecialPointAnim(cell, GObject::getPoint3(1), colour, false, 0, true);
    if (vertical || bomb) setSpecialPointAnim(cell, GObject::getPoint3(1), colour, true, 0, true);
    comboLevel = 0;
    // Waits at least 0.55: a boomWaitTime of 0.2 is raised to that, while one of 0.8 stays.
    boomWaitTime = std::max(boomWaitTime, kBurstWait);
    startGravityPassAfter(t(boomWaitTime + gravityWaitTime));
}
