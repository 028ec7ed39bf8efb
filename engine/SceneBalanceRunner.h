#pragma once
// The balancing command's runner: one run of a level played headless by the automatic player in a
// fresh application on a virtual clock, nothing drawn.
#include "tools/balance/BalanceRunner.h"

class SceneBalanceRunner : public BalanceRunner {
public:
    // Simulated seconds a run may take per move of "maxstep" before it counts as stuck.
    static constexpr double kSecondsPerMove = 120;

    // Plays run `run` in mode 2 from `epoch` until the attempt ends. A run that cannot start or
    // never ends is logged and returned as a win with moves left -1, which the statistics refuse,
    // so the command fails instead of counting a run that was not played.
    BalanceRunResult play(const std::string& levelText, int run, double epoch) override;

    // The automatic player's moves in every run this runner has played (for throughput figures).
    long automaticMoves() const { return automaticMoves_; }

private:
    long automaticMoves_ = 0;
};
