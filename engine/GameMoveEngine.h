#pragma once
// The move engine every game scene installs: the board check of the scene reaches the move
// search, the gravity pass and the hint of the scene's engine stages through it.
#include "board/MoveEngine.h"

class GameMoveEngine : public MoveEngine {
public:
    // The one engine; it keeps no state of its own.
    static GameMoveEngine& shared();

    void globalMoveControl(GameScene& scene) override;
    void gravityStart(GameScene& scene) override;
    void setSelectObjectBack(GameScene& scene) override;
    // Not built yet: the automatic player of the balancing run and the failure end of the level;
    // each says so in the log.
    void playAutomaticMove(GameScene& scene) override;
    void loseForWantOfMoves(GameScene& scene) override;
};
