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

void GameMoveEngine::playAutomaticMove(GameScene& scene) { scene.playAutomaticMove(); }

void GameMoveEngine::loseForWantOfMoves(GameScene& scene) {
    scene.canTouch = false;
    if (scene.playMode == 2) {
        scene.balanceRunMixFail();
        return;
    }
    KWARN("stand-in: no move is left after %d shuffles; the level's failure end is not built yet, play stops here",
          scene.shuffleCount);
}
