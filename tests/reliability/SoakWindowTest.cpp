// The desktop executable's real window loop (SDL's dummy video and audio drivers, the software
// renderer) for ten minutes with the automatic player on a level: it keeps running without an
// error, its memory stays flat, and it ends cleanly when asked to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/reliability/ChildProcess.h"

#ifndef KELVARA_WINDOW_SOAK_SECONDS
#define KELVARA_WINDOW_SOAK_SECONDS 600
#endif

using namespace kelvara::test;
namespace fs = std::filesystem;

TEST(SoakWindow, TenMinutesOfTheWindowLoopWithTheAutomaticPlayer) {
#ifdef KELVARA_SANITIZED
    GTEST_SKIP() << "ten minutes of drawing take the plain build";
#endif
    const fs::path folder = fs::temp_directory_path() / ("kelvara-soak-window-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "results");
    const std::string errFile = (folder / "stderr.txt").string();
    ChildProcess game({KELVARA_EXECUTABLE, "--balance", KELVARA_CONTENT_DIR "/levels/level1.fml", "--result-folder",
                       (folder / "results").string(), "--screen", "960x540"},
                      {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", folder.string()}},
                      errFile);
    ASSERT_TRUE(game.started());

    const auto begin = std::chrono::steady_clock::now();
    std::vector<long> samples;  // KiB, once a minute
    for (int minute = 1; minute * 60 <= KELVARA_WINDOW_SOAK_SECONDS; ++minute) {
        std::this_thread::sleep_until(begin + std::chrono::seconds(minute * 60));
        ASSERT_EQ(game.wait(0), -1) << "the game ended by itself after " << minute << " min";
        samples.push_back(residentKiB(game.pid()));
    }
    ::kill(game.pid(), SIGTERM);
    const int status = game.wait(60);
    ASSERT_NE(status, -1) << "the game did not end when asked";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::ifstream err(errFile);
    std::vector<std::string> errors;
    for (std::string line; std::getline(err, line);)
        if (line.starts_with("error: ")) errors.push_back(line);
    EXPECT_EQ(errors, std::vector<std::string>{});
    ASSERT_GE(samples.size(), 2u);
    std::string curve;
    for (long kib : samples) curve += std::to_string(kib) + " ";
    std::printf("window loop %d s: memory each minute (KiB) %s\n", KELVARA_WINDOW_SOAK_SECONDS, curve.c_str());
    // After the first minute every picture and font is loaded; what follows is the same work again.
    EXPECT_LT(samples.back() - samples.front(), 16 * 1024) << "memory stayed flat: " << curve;
    fs::remove_all(folder);
}
