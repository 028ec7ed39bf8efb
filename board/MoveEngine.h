#pragma once
// The part of play that follows a settled board, as the board check of the game scene uses it:
// the move search, the gravity pass, the hint, the automatic player and the loss for want of
// moves. The move engine and the goals provide it; every scene installs the game's engine
// (engine/GameMoveEngine.h) and holds it without owning it; tests may install another.
class GameScene;

class MoveEngine {
public:
    virtual ~MoveEngine() = default;
    // Fills scene.moveList with every swap the player could make (the list is empty on entry).
    virtual void globalMoveControl(GameScene& scene) = 0;
    // One gravity pass.
    virtual void gravityStart(GameScene& scene) = 0;
    // Shows the hint of a possible move.
    virtual void setSelectObjectBack(GameScene& scene) = 0;
    // The balancing run's automatic player makes its move (mode 2).
    virtual void playAutomaticMove(GameScene& scene) = 0;
    // No move is left after the allowed shuffles: the failure end of the level, without stopping
    // the clock of a time level.
    virtual void loseForWantOfMoves(GameScene& scene) = 0;
};
