// kelvara-balance: plays a level many times with the automatic player (see README.md).
#include <cstdio>
#include <memory>
#include <string>

#include "engine/SceneBalanceRunner.h"
#include "platform/base/Log.h"
#include "tools/balance/BalanceCli.h"
#include "tools/balance/BalanceWorkers.h"

int main(int argc, char** argv) {
    keepFreedMemoryForRuns();
    // Headless runs load no art, and every run would log its missing pictures and the stand-ins:
    // only the balancing run's and the level's own errors reach standard error.
    platform::setLogSink([](platform::LogLevel level, const std::string& line) {
        if (level == platform::LogLevel::Error && (line.starts_with("balancing") || line.starts_with("level ")))
            std::fprintf(stderr, "%s\n", line.c_str());
    });
    return runBalanceCli(argc, argv, [] { return std::make_unique<SceneBalanceRunner>(); }, stdout, stderr);
}
