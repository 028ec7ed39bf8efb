// Kelvara, for now: the engine layer runs headless. Until the desktop window exists, `make play`
// shows a short demo of what the engine does on the virtual clock and says so.
#include <cstdio>

#include "platform/action/ActionComposite.h"
#include "platform/action/ActionInstant.h"
#include "platform/action/ActionInterval.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"

using namespace platform;

int main() {
    std::printf("Kelvara: no desktop window yet; running a headless engine demo on the virtual clock.\n");
    Director director(std::make_unique<VirtualClock>(0), std::make_unique<View>("My Game", Size(480, 320)));
    auto scene = Scene::create();
    director.runWithScene(scene);

    auto balloon = Sprite::createWithSpriteFrameName("o1_1.png");
    balloon->setPosition(240, 40);
    scene->addChild(balloon, 1, 100);
    auto report = [&](const char* what) {
        Vec2 p = balloon->getPosition();
        std::printf("  t=%5.2fs  %-22s at (%.0f, %.0f) scale %.2f\n", director.now(), what, p.x, p.y, balloon->getScale());
    };
    balloon->runAction(Sequence::create({
        MoveTo::create(0.5, Vec2(240, 160)), CallFunc::create([&] { report("balloon risen"); }),
        ScaleTo::create(0.2, 1.3), ScaleTo::create(0.2, 0), CallFunc::create([&] { report("balloon burst"); }),
        RemoveSelf::create(),
    }));
    director.getScheduler().schedule([&] { std::printf("  t=%5.2fs  timer tick\n", director.now()); }, 0.25, 0.25, 3);
    while (scene->getChildByTag(100) || director.now() < 1.0) director.advance(1.0 / 60);
    std::printf("Demo over: %zu actions left, scene has %zu children.\n",
                director.getActionManager().getRunningActionCount(), scene->getChildrenCount());
    return 0;
}
