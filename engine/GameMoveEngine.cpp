#include "engine/GameMoveEngine.h"

#include "board/GameScene.h"
#include "platform/base/Log.h"

GameMoveEngine& GameMoveEngine::shared() {
    static GameMoveEngine engine;
    return engine;
}

void GameMoveEngine::globalMoveControl(GameScene& scene) { scene.globalMoveControl(); }

void GameMoveEngine::gravityStart(GameScene& scene) { scene.gravityStart(); }

void GameMoveEngine::setSelectObjectBack(GameScene& scene) { scene.setSelectObjectBack(); }

void GameMoveEngine::playAutomaticMove(GameScene&) {
    KWARN("stand-in: the balancing run's automatic player is not built yet; it makes no move");
}

void GameMoveEngine::loseForWantOfMoves(GameScene& scene) {
    // The failure end of the goals; this path leaves the clock of a time level running.
    scene.levelFailed(false);
}

void GameMoveEngine::startTargetBoom(GameScene&, GObject& target) { target.startTargetBoom(); }

bool GameMoveEngine::startBoom(GameScene&, GObject& object, bool pop, bool merge, platform::Vec2 offset, double delay,
                               bool hitAround) {
    return object.startBoom(pop, merge, offset, delay, hitAround);
}

void GameMoveEngine::startSpecialBoom(GameScene&, GObject& object, int colour, double delay) {
    object.startSpecialBoom(colour, delay);
}

void GameMoveEngine::startPointAnim(GameScene& scene, platform::Vec2 position, int value, int colour, double delay,
                                    bool unique) {
    scene.startPointAnim(position, value, colour, delay, unique);
}
