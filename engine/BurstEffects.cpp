// GameScene: the effect sprites of broken cases and bomb blasts, played over the board.
#include <map>
#include <string>
#include <tuple>

#include "board/GameScene.h"
#include "board/PictureName.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/system/Director.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr int kEffectZ = 109;
constexpr double kEffectFrameSeconds = 0.03;
}  // namespace

// The family is told by the first letter of framePattern: 'w' ends in WoodEndEffect, 'i' in
// IronEndEffect and anything else in BombEndEffect, so the first letter of a new pattern also
// decides how its effect ends.
void GameScene::startObstacleEffect(Vec2 cell, const char* framePattern, int frames) {
    if (!nodesAreDrawn()) return;  // the effect is only seen
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("nullpx1.png");
    // The cell is made relative to the window: column gcminx becomes 0, and the last row, gcmaxy -
    // 1, becomes shwy - 1.
    sprite->setPosition(getBalloonPosCenterScala(cell.x - gcminx, float(shwy) - (gcmaxy - cell.y)));
    // Every effect of one family and speed shows the same flip-book; it is made once.
    static std::map<std::tuple<std::string, int, double>, RefPtr<Animation>> made;
    // The frame time is part of the key, so a changed result of t() makes a new flip-book instead
    // of replaying one with the old timing.
    RefPtr<Animation>& shared = made[{framePattern, frames, t(kEffectFrameSeconds)}];
    if (!shared) {
        std::vector<std::string> names;
        // Pictures count from 1; wood gets 19 of them plus the closing one, 20 frames in all.
        for (int i = 1; i <= frames; ++i) names.push_back(pictureName(framePattern, i));
        names.push_back("nullpx1.png");
        shared = Animation::create(std::move(names), t(kEffectFrameSeconds), false);
    }
    // The callback takes a plain pointer: a RefPtr held by the sprite's own action would make the
    // sprite keep itself alive.
    Sprite* raw = sprite.get();
    const bool wood = framePattern[0] == 'w', iron = framePattern[0] == 'i';
    sprite->runAction(Sequence::create({Animate::create(shared),
                                        CallFunc::create([this, raw, wood, iron] {
                                            if (wood) WoodEndEffect(raw);
                                            else if (iron) IronEndEffect(raw);
                                            else BombEndEffect(raw);
                                        })}));
    addChild(sprite, kEffectZ);
}

// The sound is requested before startObstacleEffect checks for drawing, so it does not depend on
// the nodes being drawn.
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
