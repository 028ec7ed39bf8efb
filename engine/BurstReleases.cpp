// GameScene: the key released by a bursting key balloon and the helium released by a bursting
// helium balloon. Their flights to a padlock or a low balloon come with keys and helium; until
// then every release takes the path of a release that finds no target: the key (or helium) grows
// where its balloon burst and shrinks away, and the next gravity pass waits for it.
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/scene/Sprite.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr int kReleaseZ = 102;
}

void GameScene::startLockPick(Vec2 cell, double delay) {
    boomWaitTime = std::max(boomWaitTime, 1.2f);
    if (!boardNode) return;
    RefPtr<Sprite> key = Sprite::createWithSpriteFrameName("key.png");
    key->setPosition(getBalloonPosCenter(cell.x, cell.y));
    key->setScale(0);
    key->runAction(Sequence::create({DelayTime::create(t(delay)), CallFunc::create([] { SoundManager::playkeyrelease(); }),
                                     ScaleTo::create(t(0.2), 1.11f), ScaleTo::create(t(0.1), 1.0f)}));
    key->runAction(RotateTo::create(t(0.25), 90));
    key->runAction(Sequence::create({DelayTime::create(t(delay)), DelayTime::create(t(0.55)),
                                     ScaleTo::create(t(0.05), 1.1f), ScaleTo::create(t(0.2), 0.0f), RemoveSelf::create()}));
    boardNode->addChild(key, kReleaseZ);
}

void GameScene::startHelium(Vec2 cell, double delay) {
    boomWaitTime = std::max(boomWaitTime, 1.0f);
    if (!boardNode) return;
    RefPtr<Sprite> helium = Sprite::createWithSpriteFrameName("helium.png");
    helium->setPosition(getBalloonPosCenter(cell.x, cell.y));
    helium->setScale(0);
    helium->runAction(Sequence::create({DelayTime::create(t(delay)),
                                        CallFunc::create([] { SoundManager::playheliumrelease(); }),
                                        ScaleTo::create(t(0.2), 1.11f), ScaleTo::create(t(0.5), 1.0f)}));
    helium->runAction(RotateTo::create(t(0.25), 90));
    helium->runAction(Sequence::create({DelayTime::create(t(delay)), DelayTime::create(t(0.55)),
                                        ScaleTo::create(t(0.05), 1.1f), ScaleTo::create(t(0.2), 0.0f),
                                        RemoveSelf::create()}));
    boardNode->addChild(helium, kReleaseZ);
}
