// GameScene: the flash of a rocket's line and the two rockets that fly from the cell to both
// ends of the row (or the column). Both are drawn in the scene over the board, from the cell's
// screen centre; the layout record gives the rockets' side step and flight.
#include <cstdio>

#include "board/GameScene.h"
#include "platform/action/ActionComposite.h"
#include "platform/action/ActionEase.h"
#include "platform/action/ActionInstant.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "ui/SoundManager.h"

using namespace platform;

namespace {
constexpr int kLineZ = 110;
constexpr int kRocketZ = 111;
}  // namespace

void GameScene::LineEffect(Vec2 cell, int colour, bool vertical, double delay, bool wide) {
    if (!nodesAreDrawn()) return;  // the flash, the rockets and their sound are only seen and heard
    const Vec2 centre = getBalloonPosCenterScala(cell.x - gcminx, float(shwy) - (gcmaxy - cell.y));
    RefPtr<Sprite> line = Sprite::createWithSpriteFrameName(wide ? "li0x2.png" : "li0.png");
    line->setPosition(centre);
    line->setScale(0);
    if (vertical) line->setRotation(90);
    Sprite* raw = line.get();
    line->runAction(Sequence::create({DelayTime::create(t(delay)),
                                      CallFunc::create([this, cell, colour, vertical, wide] {
                                          LineEffectStartRocket(cell, colour, vertical, wide);
                                      }),
                                      ScaleTo::create(t(0.2), 1.5f), ScaleTo::create(t(0.2), 5, 0.5f),
                                      ScaleTo::create(t(0.2), 8, 0), CallFunc::create([this, raw] { LineEffectEnd(raw); })}));
    addChild(line, kLineZ);
}

void GameScene::LineEffectStartRocket(Vec2 cell, int colour, bool vertical, bool wide) {
    const GAME_DEF& layout = GameLayout::get();
    const float offset = wide ? layout.rocketOffsetWide : layout.rocketOffset;
    const float flight = layout.rocketFlight;
    const Vec2 centre = getBalloonPosCenterScala(cell.x - gcminx, float(shwy) - (gcmaxy - cell.y));
    char frame[32];
    std::snprintf(frame, sizeof frame, wide ? "f%dx2.png" : "f%d.png", colour);
    struct Flight {
        float rotation;
        Vec2 aside, along;
    };
    // A column's rockets fly up (stepping left) and down (stepping right); a row's fly right
    // (stepping down) and left (stepping up).
    const Flight flights[2] = {
        vertical ? Flight{0, {-offset, 0}, {0, flight}} : Flight{90, {0, -offset}, {flight, 0}},
        vertical ? Flight{180, {offset, 0}, {0, -flight}} : Flight{270, {0, offset}, {-flight, 0}},
    };
    for (const Flight& f : flights) {
        RefPtr<Sprite> rocket = Sprite::createWithSpriteFrameName(frame);
        rocket->setPosition(centre);
        rocket->setScale(0);
        rocket->setRotation(f.rotation);
        Sprite* raw = rocket.get();
        rocket->runAction(Sequence::create({Spawn::create({ScaleTo::create(t(0.1), 1.0f), MoveBy::create(t(0.1), f.aside)}),
                                            EaseSineIn::create(MoveBy::create(t(0.6), f.along)),
                                            CallFunc::create([this, raw] { LineEffectEndRocket(raw); })}));
        addChild(rocket, kRocketZ);
    }
    if (!wide) SoundManager::playrocketanimation();
}

void GameScene::LineEffectEnd(Node* sprite) { sprite->removeFromParent(); }
void GameScene::LineEffectEndRocket(Node* sprite) { sprite->removeFromParent(); }
