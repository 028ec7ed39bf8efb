#pragma once
// What the balancing command needs from the game: one run of a level played by the automatic player.
#include <functional>
#include <memory>
#include <string>

#include "engine/BalanceStatistics.h"

class BalanceRunner {
public:
    virtual ~BalanceRunner() = default;
    // Plays run `run` (from 1) of the level `levelText` with the virtual clock starting at `epoch`
    // (seconds; the level load seeds the random generator from it) and reports how it ended. A run
    // depends on these arguments alone, so it gives the same result in any process.
    virtual BalanceRunResult play(const std::string& levelText, int run, double epoch) = 0;
};

// Makes the runner of one process: once in this process, or once in each worker after its fork.
// Null when no runner can be made.
using BalanceRunnerFactory = std::function<std::unique_ptr<BalanceRunner>()>;
