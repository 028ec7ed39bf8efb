#pragma once
// Plays the runs of one balancing, in this process or spread over forked worker processes whose
// results come back through pipes.
#include <functional>
#include <string>

#include "tools/balance/BalanceRunner.h"

struct BalancePlan {
    std::string levelText;
    int runs = 1;
    double epoch = 0;  // where run 1 starts
    int jobs = 1;      // worker processes; 1 plays in this process
};

// Keeps the memory runs free for the next runs: each run frees a whole scene of pictures and nodes,
// which the allocator would otherwise hand back to the system and take again (page by page) in the
// next one. Peak memory stays what one run needs.
void keepFreedMemoryForRuns();

// Run `run` starts its clock at `epoch` + `run` − 1: each run has a start of its own, one second
// from the next, so every level load seeds the generator differently and a run is played the
// same in whichever process plays it.
double runEpoch(double epoch, int run);

// Takes one finished run in this process; false stops the balancing (the run was refused).
using RunReceiver = std::function<bool(int run, const BalanceRunResult& result)>;

// Plays runs 1 to `plan.runs`. With one job they run here, in order. With more, n = min(jobs, runs)
// workers are forked; worker w (from 0) plays runs w + 1, w + 1 + n, … in that order and sends
// each result back as it ends. `receive` is called here, for every run, in the order results
// arrive. Returns "" when every run was played and received, else why not; the workers still
// running are then stopped.
std::string playBalanceRuns(const BalancePlan& plan, const BalanceRunnerFactory& makeRunner,
                            const RunReceiver& receive);
