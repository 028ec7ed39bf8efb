// LevelScene: the scenery of the pages and the small animations of the map — creatures that
// squash or blink now and then, sparkles, rings, particles and the burst of an opened gate.

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/base/Random.h"
#include "platform/scene/Sprite.h"
#include "ui/LevelScene.h"

using namespace platform;

namespace {

// Scenery lies between the path dots at 20 and the rings at 29, so it never covers a level button.
// Particles and sparkles go above the buttons.
constexpr int kSceneryZ = 25;
constexpr int kParticleZ = 40;
constexpr int kShineZ = 45;

// A pseudo-random integer from 0 to n - 1.
int draw(int n) { return int(platform::nextRandom() % n); }

// The two halves of a sparkle's life, each step `step` long: it turns, grows and fades in, then
// turns on, shrinks and fades out.
RefPtr<FiniteTimeAction> sparkle(double step) {
    // The three sequences run side by side, so the whole sparkle lasts two steps: 0.8 seconds for
    // a step of 0.4. It ends invisible but still attached, and the caller has to remove the
    // sprite.
    return Spawn::create({Sequence::create({RotateTo::create(step, 480), RotateTo::create(step, 720)}),
                          Sequence::create({ScaleTo::create(step, 1), ScaleTo::create(step, 0)}),
                          Sequence::create({FadeTo::create(step, 200), FadeTo::create(step, 0)})});
}

RefPtr<Sprite> hiddenShine(Vec2 at) {
    RefPtr<Sprite> shine = Sprite::createWithSpriteFrameName("shine.png");
    shine->setPosition(at);
    // Zero scale and opacity keep the sprite unseen during the delay that comes before its
    // sparkle.
    shine->setScale(0);
    shine->setOpacity(0);
    return shine;
}

}  // namespace

// Adds the scenery of one page. Item positions are used as they are, so they count from the page's
// own edge, unlike level places. Without animation the creatures stand still, and shines and
// particles are left out.
void LevelScene::addScenery(int page, Node* cell, bool animate) {
    for (const LEVEL_SCENERY_DEF& item : LevelLayout::get().pages[size_t(page - 1)].scenery) {
        switch (item.motion) {
        case SceneryMotion::Squash:
        case SceneryMotion::Blink:
        case SceneryMotion::Octopus: {
            RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(item.name);
            sprite->setPosition(item.position);
            sprite->setScale(item.scale);
            cell->addChild(sprite, kSceneryZ);
            if (!animate) break;
            if (item.motion == SceneryMotion::Blink) StartAnimL(sprite.get());
            else StartAnimM(sprite.get(), item.motion == SceneryMotion::Octopus, cell, item.position, item.scale);
            break;
        }
        case SceneryMotion::Shine:
            if (animate) StartShine(cell, item.position);
            break;
        case SceneryMotion::Particles:
            if (animate) {
                RefPtr<ParticleSystemQuad> particles = ParticleSystemQuad::create(item.name);
                particles->setPosition(item.position);
                particles->setScale(item.scale);
                cell->addChild(particles, kParticleZ);
            }
            break;
        }
    }
}

// Runs one round of waiting and squashing, then calls itself for the next. Restarting through a
// callback instead of a repeating action lets each round draw a new wait and new amounts.
void LevelScene::StartAnimM(Sprite* sprite, bool withOctopus, Node* node, Vec2 point, float scale) {
    if (!sprite) return;
    std::vector<RefPtr<FiniteTimeAction>> steps;
    // The ink comes first, so it appears as soon as the page is built and then right after each
    // squash.
    if (withOctopus) steps.push_back(CallFunc::create([this, node, point, scale] {
        StartAnimAndParticleOctopus(node, point, scale);
    }));
    // d and e lie between 0 and 0.09. With d = 0.05 and scale 2 the first squash goes to 1.6 wide
    // and 2.4 high; the second stretches the other way, and the third step restores the plain
    // scale.
    const float d = float(draw(10)) / 100, e = float(draw(10)) / 100;
    // A wait of 4 to 9.99 seconds, which keeps creatures on the same page out of step.
    steps.push_back(DelayTime::create(4 + draw(600) / 100.0));
    steps.push_back(ScaleTo::create(0.1, (0.85f - d) * scale, (1.15f + d) * scale));
    steps.push_back(ScaleTo::create(0.1, (1.15f - e) * scale, (0.85f + e) * scale));
    steps.push_back(ScaleTo::create(0.1, scale));
    steps.push_back(CallFunc::create([this, sprite, withOctopus, node, point, scale] {
        StartAnimM(sprite, withOctopus, node, point, scale);
    }));
    sprite->runAction(Sequence::create(steps));
}

void LevelScene::StartAnimAndParticleOctopus(Node* node, Vec2 point, float scale) {
    if (!node) return;
    RefPtr<ParticleSystemQuad> ink = ParticleSystemQuad::create("octopus.plist");
    ink->setPosition(point);
    ink->setScale(scale);
    // A new burst is added every round, so finished ones must remove themselves or they would pile
    // up on the page.
    ink->setAutoRemoveOnFinish(true);
    node->addChild(ink, kParticleZ);
}

// Blinks by fading out and back in within 0.2 seconds after a wait of 2 to 2.59 seconds, then
// calls itself so that the next wait is drawn anew.
void LevelScene::StartAnimL(Sprite* sprite) {
    if (!sprite) return;
    sprite->runAction(Sequence::create({DelayTime::create(2 + draw(60) / 100.0), FadeTo::create(0.1, 0),
                                        FadeTo::create(0.1, 255), CallFunc::create([this, sprite] { StartAnimL(sprite); })}));
}

// Each sparkle uses a sprite of its own: when one is over, the callback adds its successor at the
// same point and the old sprite leaves.
void LevelScene::StartShine(Node* node, Vec2 point) {
    if (!node) return;
    RefPtr<Sprite> shine = hiddenShine(point);
    node->addChild(shine, kShineZ);
    shine->runAction(Sequence::create({DelayTime::create(2 + draw(60) / 100.0), sparkle(0.4),
                                       CallFunc::create([this, node, point] { StartShine(node, point); }),
                                       RemoveSelf::create()}));
}

// A single sparkle, unlike StartShine. duration is the length of one half, so 1.5 at speed 1 shows
// for 3 seconds. Both times are divided by speed, which therefore must not be 0.
void LevelScene::addShine(Node* node, Vec2 point, float delay, float duration, int z) {
    if (!node) return;
    RefPtr<Sprite> shine = hiddenShine(point);
    Sprite* raw = shine.get();
    node->addChild(shine, z);
    shine->runAction(Sequence::create({DelayTime::create(delay / speed), sparkle(duration / speed),
                                       CallFunc::create([this, raw] { endShine(raw); })}));
}

void LevelScene::endShine(Sprite* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->removeFromParent();
}

// One pulse of a ring: it starts small and opaque, then grows to full size while fading away. The
// scale and opacity are reset on entry because the previous pulse left them at 1 and 0.
void LevelScene::animBg(Sprite* sprite, float delay) {
    if (!sprite) return;
    sprite->setScale(0.25f);
    sprite->setOpacity(255);
    sprite->runAction(Sequence::create({DelayTime::create(delay),
                                        Spawn::create({ScaleTo::create(1.2, 1), FadeTo::create(1.2, 0)}),
                                        CallFunc::create([this, sprite] { animBg(sprite, 0); })}));
}

// Lets the burst emit for 1.5 seconds and then hands it to endOpenGateParticialEffect for winding
// down.
void LevelScene::startOpenGateParticialEffect(Node* node, Vec2 point) {
    if (!node) return;
    RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create("stars.plist");
    ParticleSystem* raw = burst.get();
    burst->setPosition(point);
    node->addChild(burst, kParticleZ);
    burst->runAction(Sequence::create({DelayTime::create(1.5), CallFunc::create([this, raw] {
                                           endOpenGateParticialEffect(raw);
                                       })}));
}

void LevelScene::endOpenGateParticialEffect(ParticleSystem* particles) {
    if (!particles) return;
    // Stopping ends the emission but lets particles already in the air live out their time; the
    // node goes once they are gone, so the burst does not cut off abruptly.
    particles->stopSystem();
    particles->setAutoRemoveOnFinish(true);
}
