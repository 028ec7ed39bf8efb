#pragma once
// kelvara-balance: plays a level many times with the automatic player and writes the two balancing
// result files.
//   kelvara-balance LEVEL.fml [--runs N] [--out DIR] [--prefix NAME] [--epoch SECONDS] [--jobs N]
#include <cstdint>
#include <cstdio>

#include "tools/balance/BalanceRunner.h"

// Exit statuses.
constexpr int kBalanceDone = 0;     // every run played, both files written
constexpr int kBalanceFailed = 1;   // a run or a worker failed; no file written
constexpr int kBalanceRefused = 2;  // a bad option, level file or result folder; no file written

// Bounds of the options and of the level values they stand for.
constexpr int kBalanceMaxRuns = 1000000;
constexpr int kBalanceMaxJobs = 256;
constexpr int kBalanceMaxStep = 100000;
constexpr int64_t kBalanceMaxEpoch = 253402300799;  // the last second of year 9999 in UTC

// The whole command over `argv`: the checks, the runs played by the runners `makeRunner` makes,
// both result files and the summary on `out`; progress and messages go to `err`, as a bar when it
// is a terminal. Returns the exit status.
int runBalanceCli(int argc, char** argv, const BalanceRunnerFactory& makeRunner, std::FILE* out, std::FILE* err);
