/*
 * Forwards each move and burst call to the scene or object it is given, so the work and its state
 * stay there. Only the loss for want of moves chooses between two ends here, by play mode. The
 * burst calls ignore the scene, since the object carries out its own burst.
 */
#include "engine/GameMoveEngine.h"

#include "board/GameScene.h"
#include "platform/base/Log.h"

GameMoveEngine& GameMoveEngine::shared() {
    // Built on the first call and kept until the program ends, so the reference stays valid
    // between calls.
    static GameMoveEngine engine;
    return engine;
}

void GameMoveEngine::globalMoveControl(GameScene& scene) { scene.globalMoveControl(); }

void GameMoveEngine::gravityStart(GameScene& scene) { scene.gravityStart(); }

void GameMoveEngine::setSelectObjectBack(GameScene& scene) { scene.setSelectObjectBack(); }

void GameMoveEngine::playAutomaticMove(GameScene& scene) { scene.playAutomaticMove(); }

void GameMoveEngine::loseForWantOfMoves(GameScene& scene) {
    // Mode 2 records the run; otherwise the failure end of the goals, which leaves the clock of a
    // time level running.
    if (scene.playMode == 2) {
        scene.canTouch = false;
        scene.balanceRunMixFail();
        return;
    }
    scene.levelFailed(false);
}

void GameMoveEngine::startTargetBoom(GameScene&, GObject& target) { target.startTargetBoom(); }

bool GameMoveEngine::startBoom(GameScene&, GObject& object, bool pop, bool merge, platform::Vec2 offset, double delay,
                               bool hitAround) {
    // The result must come back unchanged: where the scene calls the object directly, true makes
    // it clear the object's board cell.
    return object.startBoom(pop, merge, offset, delay, hitAround);
}

void GameMoveEngine::startSpecialBoom(GameScene&, GObject& object, int colour, double delay) {
    object.startSpecialBoom(colour, delay);
}

void GameMoveEngine::startPointAnim(GameScene& scene, platform::Vec2 position, int value, int colour, double delay,
                                    bool unique) {
    scene.startPointAnim(position, value, colour, delay, unique);
}
