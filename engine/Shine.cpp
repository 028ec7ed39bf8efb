// GameScene: a shine flash that turns, grows and fades in, then shrinks and fades out; used where
// a key or helium is released and where a bonus special appears.
#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"

using namespace platform;

void GameScene::addShine(Node* parent, Vec2 position, double delay, double duration, int z) {
    if (!parent || !nodesAreDrawn()) return;  // the flash is only seen
    RefPtr<Sprite> shine = Sprite::createWithSpriteFrameName("shine.png");
    shine->setPosition(position);
    shine->setScale(0);
    shine->setOpacity(0);
    Sprite* raw = shine.get();
    const double d = t(duration);
    shine->runAction(Sequence::create({DelayTime::create(t(delay)), RotateTo::create(d, 480), RotateTo::create(d, 720)}));
    shine->runAction(Sequence::create({DelayTime::create(t(delay)),
                                       Spawn::create({ScaleTo::create(d, 1.0f), FadeTo::create(d, 200)}),
                                       Spawn::create({ScaleTo::create(d, 0.0f), FadeTo::create(d, 0)}),
                                       CallFunc::create([this, raw] { endShine(raw); })}));
    parent->addChild(shine, z);
}

void GameScene::endShine(Node* sprite) { sprite->removeFromParent(); }
