// GameScene: a joker swapped with a rocket, a bomb, a key balloon or a helium balloon first turns
// every object of the partner's colour in the window into that kind, one every 0.3 s, column by
// column; the sweep that follows starts after the last one.

#include "board/GameScene.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {
constexpr float kConversionStep = 0.3f;
}

float GameScene::BoomJokerLineVertHorzBomb(int colour, bool bombs) {
    float t = 0;
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            GObject* o = getObject(x, y);
            if (!o || o->getEnumType() != colour || o->isLockKey() || o->isKeyObject() || o->isHelium() ||
                o->isLowBalloon() || o->boomStarted)
                continue;
            const int kind = bombs ? GObject::kBomb : (platform::nextRandom() & 1) ? GObject::kVertical : GObject::kHorizontal;
            o->setHorizontalVerticalBomb(kind, t);
            t += kConversionStep;
            gravityWaitTime += kConversionStep;
        }
    return t;
}

float GameScene::BoomJokerSetKey(int colour) {
    float t = 0;
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            GObject* o = getObject(x, y);
            if (!o || o->getEnumType() != colour || o->isLockKey() || o->boomStarted) continue;
            o->setKeyObject(t);
            t += kConversionStep;
        }
    return t;
}

float GameScene::BoomJokerSetHelium(int colour) {
    float t = 0;
    for (int x = int(gcminx); x < int(gcmaxx); ++x)
        for (int y = int(gcminy); y < int(gcmaxy); ++y) {
            GObject* o = getObject(x, y);
            if (!o || o->getEnumType() != colour || o->isLockKey() || o->boomStarted) continue;
            o->setHeliumObject(t);
            t += kConversionStep;
        }
    return t;
}
