#pragma once
// The move engine every game scene installs: the board check of the scene reaches the move
// search, the gravity pass and the hint of the scene's engine stages through it.
#include "board/BurstEngine.h"
#include "board/MoveEngine.h"

class GameMoveEngine : public MoveEngine, public BurstEngine {
public:
    // The one engine; it keeps no state of its own.
    static GameMoveEngine& shared();

    void globalMoveControl(GameScene& scene) override;
    void gravityStart(GameScene& scene) override;
    void setSelectObjectBack(GameScene& scene) override;
    void playAutomaticMove(GameScene& scene) override;
    // Mode 2: the run ends as "Mix Fail". Otherwise the attempt ends as lost, as when the budget
    // runs out.
    void loseForWantOfMoves(GameScene& scene) override;

    void startTargetBoom(GameScene& scene, GObject& target) override;
    bool startBoom(GameScene& scene, GObject& object, bool pop, bool merge, platform::Vec2 offset, double delay,
                   bool hitAround) override;
    void startSpecialBoom(GameScene& scene, GObject& object, int colour, double delay) override;
    void startPointAnim(GameScene& scene, platform::Vec2 position, int value, int colour, double delay,
                        bool unique) override;
};
