// GameScene: the key released by a bursting key balloon and the helium released by a bursting
// helium balloon. Each grows where its balloon burst and flies to a padlock (a low balloon) of the
// window chosen at random among those no other release of this wave has claimed; there the padlock
// opens (the balloon inflates). A release that finds none shrinks away where it appeared.

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/base/Random.h"
#include "platform/scene/Sprite.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr int kReleaseZ = 102;
// Counted from the release's delay; with the flight of 0.25 s the sprite arrives 0.8 s after it,
// before the division by speed.
constexpr double kFlightStart = 0.55;
constexpr double kFlightSeconds = 0.25;

// What tells a key release from a helium release.
struct Release {
    // Lower bound for scene.boomWaitTime; a longer wait that is already set stays.
    float minimumWait;
    const char* frame;
    double settleSeconds;  // back to scale 1 after growing
    bool (GObject::*isTarget)() const;
    // Cells already taken by releases of this kind. Keys and helium have separate lists, so they
    // never compete with each other.
    std::vector<Vec2> GameScene::*claimed;
    void (GameScene::*sound)();
    // Called at the end of the flight with the target and the sprite; `none` is called instead,
    // with the sprite alone, when there was no candidate.
    void (GameScene::*arrive)(GObject*, Node*);
    void (GameScene::*none)(Node*);
};
// The scheduled callbacks keep a reference to this record, so a Release must outlive the actions;
// a local one would dangle.
const Release kKey{1.2f, "key.png", 0.1, &GObject::isLockKey, &GameScene::claimedPadlocks,
                   &GameScene::playKeyRelease, &GameScene::endLockPick, &GameScene::endLockPickNull};
const Release kHelium{1.0f, "helium.png", 0.5, &GObject::isLowBalloon, &GameScene::claimedLowBalloons,
                      &GameScene::playheliumRelease, &GameScene::endHelium, &GameScene::endHeliumNull};

// Runs the whole release by queuing actions on one sprite: it grows after the delay, then either
// flies to a target and calls `arrive`, or calls `none`. The target is chosen and claimed at once,
// not when the flight starts.
void flyRelease(GameScene& scene, const Release& r, Vec2 cell, double delay) {
    // Raised before the board node is checked, so the wait applies even when no sprite is made.
    scene.boomWaitTime = std::max(scene.boomWaitTime, r.minimumWait);
    if (!scene.boardNode) return;
    auto t = [&scene](double seconds) { return seconds / scene.speed; };
    const Vec2 from = scene.getBalloonPosCenter(cell.x, cell.y);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(r.frame);
    Sprite* raw = sprite.get();
    GameScene* s = &scene;
    sprite->setPosition(from);
    sprite->setScale(0);
    sprite->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([s, &r] { (s->*r.sound)(); }),
                                        ScaleTo::create(t(0.2), 1.11f), ScaleTo::create(t(r.settleSeconds), 1.0f)}));
    sprite->runAction(RotateTo::create(t(0.25), 90));
    scene.boardNode->addChild(sprite, kReleaseZ);
    scene.addShine(scene.boardNode, from, delay, 0.4, kReleaseZ);

    // A reference, not a copy: the claim pushed below must be seen by the next release.
    std::vector<Vec2>& claimed = scene.*r.claimed;
    std::vector<Vec2> candidates;
    for (int x = int(scene.gcminx); x < int(scene.gcmaxx); ++x)
        for (int y = int(scene.gcminy); y < int(scene.gcmaxy); ++y) {
            const GObject* o = scene.getObject(x, y);
            const Vec2 c{float(x), float(y)};
            // Objects already bursting are passed over, as they may be gone when the sprite
            // arrives.
            if (o && !o->boomStarted && (o->*r.isTarget)() && GameScene::isLocationAdd(claimed, c)) candidates.push_back(c);
        }
    const double start = t(delay) + t(kFlightStart);
    if (candidates.empty()) {
        // Waits as long as a flight would, so a release without a target leaves its place at the
        // moment others set off.
        sprite->runAction(Sequence::create({DelayTime::create(start), CallFunc::create([s, &r, raw] { (s->*r.none)(raw); })}));
        return;
    }
    // The empty list has returned above, so the modulo never divides by zero; a random number is
    // drawn only when there is a choice to make.
    const Vec2 chosen = candidates[size_t(platform::nextRandom()) % candidates.size()];
    RefPtr<GObject> target(scene.getObject(int(chosen.x), int(chosen.y)));
    if (!target) return;
    claimed.push_back(chosen);
    // The callback holds the target through its RefPtr, so the object is still valid on arrival
    // even if the board has dropped it meanwhile.
    sprite->runAction(Sequence::create({DelayTime::create(start),
                                        MoveTo::create(t(kFlightSeconds), scene.getBalloonPosCenter(chosen.x, chosen.y)),
                                        CallFunc::create([s, &r, target, raw] { (s->*r.arrive)(target.get(), raw); })}));
    // Runs beside the move, so the sprite lands at half size.
    sprite->runAction(Sequence::create({DelayTime::create(start), ScaleTo::create(t(kFlightSeconds), 0.5f)}));
}

// The sprite pops and goes: a little growth to `peak`, then it shrinks to nothing.
void popAway(GameScene& scene, Node* sprite, float peak, void (GameScene::*end)(Node*)) {
    // The sprite is removed only by `end`, after 0.05 s of growth and 0.2 s of shrinking, both
    // divided by speed.
    GameScene* s = &scene;
    sprite->runAction(Sequence::create({ScaleTo::create(0.05 / scene.speed, peak), ScaleTo::create(0.2 / scene.speed, 0.0f),
                                        CallFunc::create([s, sprite, end] { (s->*end)(sprite); })}));
}
}  // namespace

void GameScene::startLockPick(Vec2 cell, double delay) { flyRelease(*this, kKey, cell, delay); }
void GameScene::startHelium(Vec2 cell, double delay) { flyRelease(*this, kHelium, cell, delay); }

// The cell is read from the object on arrival, so the award appears where the object is now, not
// where it was when claimed.
void GameScene::endLockPick(GObject* object, Node* key) {
    const Vec2 cell = object->getPos();
    startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(12), object->getEnumType(), 0.5, true);
    // The key arrives at scale 0.5, so a peak of 0.6 is the little growth; a key without a flight
    // is still at full size and gets 1.1.
    popAway(*this, key, 0.6f, &GameScene::endLockPickSprite);
    object->setLockKeyPick(0);
    SoundManager::playunlock();
}

void GameScene::endLockPickNull(Node* key) { popAway(*this, key, 1.1f, &GameScene::endLockPickSprite); }
void GameScene::endLockPickSprite(Node* sprite) { sprite->removeFromParent(); }

// Follows the same steps as endLockPick, but its award has no delay, where the key's waits 0.5 s.
void GameScene::endHelium(GObject* object, Node* helium) {
    const Vec2 cell = object->getPos();
    startPointAnim(getBalloonPosCenter(cell.x, cell.y), GObject::getPoint3(13), object->getEnumType(), 0, true);
    popAway(*this, helium, 0.6f, &GameScene::endHeliumSprite);
    object->setHighBalloon();
    SoundManager::playheliuminf();
}

void GameScene::endHeliumNull(Node* helium) { popAway(*this, helium, 1.1f, &GameScene::endHeliumSprite); }
void GameScene::endHeliumSprite(Node* sprite) { sprite->removeFromParent(); }

// Release::sound points to a GameScene member, so these two wrap the SoundManager calls to fit it.
void GameScene::playKeyRelease() { SoundManager::playkeyrelease(); }
void GameScene::playheliumRelease() { SoundManager::playheliumrelease(); }
