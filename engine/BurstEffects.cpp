// GameScene: the effect sprites of broken cases and bomb blasts, played over the board.
#include <cstdio>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr int kEffectZ = 109;
constexpr double kEffectFrameSeconds = 0.03;
}  // namespace

void GameScene::startObstacleEffect(Vec2 cell, const char* framePattern, int frames) {
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("nullpx1.png");
    sprite->setPosition(getBalloonPosCenterScala(cell.x - gcminx, float(shwy) - (gcmaxy - cell.y)));
    std::vector<std::string> names;
    for (int i = 1; i <= frames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, framePattern, i);
        names.push_back(name);
    }
    names.push_back("nullpx1.png");
    Sprite* raw = sprite.get();
    const bool wood = framePattern[0] == 'w', iron = framePattern[0] == 'i';
    sprite->runAction(Sequence::create({Animate::create(Animation::create(names, t(kEffectFrameSeconds), false)),
                                        CallFunc::create([this, raw, wood, iron] {
                                            if (wood) WoodEndEffect(raw);
                                            else if (iron) IronEndEffect(raw);
                                            else BombEndEffect(raw);
                                        })}));
    addChild(sprite, kEffectZ);
}

void GameScene::WoodStartEffect(Vec2 cell, int) {
    SoundManager::playcrashwood();
    startObstacleEffect(cell, "w%d.png", 19);
}

void GameScene::IronStartEffect(Vec2 cell, int) {
    SoundManager::playcrashsteel();
    startObstacleEffect(cell, "ir%d.png", 14);
}

void GameScene::BombStartEffect(Vec2 cell, int) {
    SoundManager::playbombanimation();
    startObstacleEffect(cell, "ba%d.png", 25);
}

void GameScene::WoodEndEffect(Node* sprite) { sprite->removeFromParent(); }
void GameScene::IronEndEffect(Node* sprite) { sprite->removeFromParent(); }
void GameScene::BombEndEffect(Node* sprite) { sprite->removeFromParent(); }
