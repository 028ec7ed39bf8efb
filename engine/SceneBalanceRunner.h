#pragma once
// The balancing command's runner: one run of a level played headless by the automatic player on a
// virtual clock, nothing drawn and nothing heard. One application serves every run of the runner:
// each run starts it again on a store of its own (empty but for the sound switches, off) and a
// director of its own, as a fresh start of the game would.
#include <memory>

#include "tools/balance/BalanceRunner.h"

class GameApp;
namespace platform {
class MemoryKeyValueStore;
class NullAudioEngine;
}  // namespace platform

class SceneBalanceRunner : public BalanceRunner {
public:
    // Simulated seconds a run may take per move of "maxstep" before it counts as stuck.
    static constexpr double kSecondsPerMove = 120;
    // Events (each step of the clock to the next call or action) a run may take per move and
    // board cell before it counts as stuck, whatever its speed. The starter levels take under
    // one, boards of three colours that cascade a lot some 16.
    static constexpr double kEventsPerMoveAndCell = 50;

    SceneBalanceRunner();
    ~SceneBalanceRunner() override;

    // Plays run `run` in mode 2 from `epoch` until the attempt ends. A run that cannot start or
    // never ends is logged and returned as a win with moves left -1, which the statistics refuse,
    // so the command fails instead of counting a run that was not played.
    BalanceRunResult play(const std::string& levelText, int run, double epoch) override;

    // The automatic player's moves in every run this runner has played (for throughput figures).
    long automaticMoves() const { return automaticMoves_; }

private:
    std::unique_ptr<GameApp> app_;
    long automaticMoves_ = 0;
};
