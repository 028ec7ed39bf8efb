// The game's saver process is killed (SIGKILL) at random moments while it saves round after round
// of the player record, the score tables, the social lists and the sound switches; after each kill
// the game's start must find every save group whole, from the last acknowledged round or the one
// after it, saved in order, with the record check passing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/GameApp.h"
#include "app/Settings.h"
#include "platform/system/SqliteKeyValueStore.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/PlayerRounds.h"
#include "tests/reliability/StoredPlayer.h"

#ifndef KELVARA_POWERLOSS_KILLS
#define KELVARA_POWERLOSS_KILLS 300
#endif
// Every fourth kill comes at a random moment of the saver's start (loading, and the saves a start
// makes); the others at a random moment of its saving, up to some dozens of rounds in. A sanitized
// saver starts and saves about ten times slower.
#ifdef KELVARA_SANITIZED
constexpr int kMaxStartMicros = 300'000, kMaxSavingMicros = 200'000;
#else
constexpr int kMaxStartMicros = 30'000, kMaxSavingMicros = 20'000;
#endif

using namespace kelvara::test;
namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 20261223;

struct Launch {
    int startRound = -1;
    std::string fuid;
    int lastAck = -1;  // the last round this launch acknowledged; -1: none
};

Launch parse(const std::vector<std::string>& lines) {
    Launch l;
    for (const std::string& line : lines) {
        int n = 0;
        char fuid[128] = "";
        if (std::sscanf(line.c_str(), "start %d %127s", &n, fuid) == 2) {
            l.startRound = n;
            l.fuid = fuid;
        } else if (std::sscanf(line.c_str(), "%d", &n) == 1) {
            l.lastAck = n;
        }
    }
    return l;
}

class PowerLossStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kelvara-powerloss-store-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Settings settings;
        std::string error;
        ASSERT_TRUE(Settings::load(settingsFile(), settings, error)) << error;
        Settings::setCurrent(settings);
    }
    void TearDown() override {
        Settings::setCurrent(Settings());
        fs::remove_all(folder_);
    }
    std::string storeFile() const { return (folder_ / "UserStore.sqlite").string(); }
    static std::string settingsFile() { return KELVARA_CONTENT_DIR "/settings.json"; }

    std::vector<std::string> saverArgs(long rounds, bool together) const {
        return {KELVARA_POWERLOSS_SAVER, storeFile(), settingsFile(), std::to_string(rounds),
                together ? "together" : "apart"};
    }

    // What the game's start finds in the store file now.
    rounds::Stored load() {
        auto previous = platform::KeyValueStore::setInstance(std::make_shared<platform::SqliteKeyValueStore>(storeFile()));
        rounds::Stored s;
        {
            GameApp app;
            loadStoredPlayer(app);
            s = rounds::storedOf(app);
            fuidFound_ = app.user.fuid;
        }
        platform::KeyValueStore::setInstance(previous);
        return s;
    }

    fs::path folder_;
    std::string fuidFound_;
};

}  // namespace

TEST_F(PowerLossStore, EverySaveGroupIsWholeAndNoAcknowledgedRoundIsLost) {
    // The first start makes the guest and saves one round whole.
    {
        ChildProcess first(saverArgs(1, true));
        ASSERT_TRUE(first.started());
        int status = first.wait(60);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        Launch l = parse(first.drainLines());
        ASSERT_EQ(l.lastAck, 1);
    }
    rounds::Stored s = load();
    const std::string fuid = fuidFound_;
    ASSERT_EQ(fuid.size(), 34u) << "a guest id";
    ASSERT_EQ(s.groups[0].text, rounds::expectedOf(1, fuid).groups[0].text);

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> startMicros(0, kMaxStartMicros), savingMicros(0, kMaxSavingMicros);
    int lastAck = 1, previousFirst = 1, killedWhileSaving = 0, roundsSaved = 0, cutRounds = 0;
    for (int kill = 0; kill < KELVARA_POWERLOSS_KILLS; ++kill) {
        const bool together = kill % 2 == 0;
        const bool inStart = kill % 4 == 1;
        const int delay = inStart ? startMicros(random) : savingMicros(random);
        ChildProcess saver(saverArgs(0, together));
        ASSERT_TRUE(saver.started());
        std::vector<std::string> lines;
        if (!inStart) {
            std::string line;
            ASSERT_TRUE(saver.readLine(line, 60)) << "the saver started";
            lines.push_back(line);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const int status = saver.killAndWait(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended by itself: " << status;
        for (std::string& line : saver.drainLines()) lines.push_back(std::move(line));
        const Launch l = parse(lines);
        std::string said;
        for (const std::string& line : lines) said += line + "; ";
        if (l.startRound >= 0) {
            ++killedWhileSaving;
            ASSERT_EQ(l.fuid, fuid) << "the saver's start kept the player";
            ASSERT_EQ(l.startRound, previousFirst) << "the saver's start found what the game's start found";
        }
        if (l.lastAck > 0) {
            roundsSaved += l.lastAck - lastAck;
            lastAck = l.lastAck;
        }
        // A round may have been saved in part (or whole, unacknowledged) when the kill came; a
        // saver killed before it had loaded saved nothing.
        const int newest = l.startRound < 0 ? previousFirst : std::max(l.lastAck, l.startRound) + 1;

        const rounds::Stored found = load();
        const std::string at = "kill " + std::to_string(kill) + " after " + std::to_string(delay) + " us of " +
                               (inStart ? "the start" : "saving") + " (" +
                               (together ? "one batch" : "saves apart") + "), last acknowledged round " +
                               std::to_string(lastAck) + ", the saver said: " + said;
        ASSERT_EQ(fuidFound_, fuid) << at << ": the record check passed and no new guest started";
        int upper = newest;
        for (size_t g = 0; g < found.groups.size(); ++g) {
            const rounds::Group& group = found.groups[g];
            ASSERT_GE(group.round, lastAck) << at << ": " << group.name << " lost an acknowledged round";
            ASSERT_LE(group.round, upper) << at << ": " << group.name << " is newer than what was saved before it";
            ASSERT_EQ(group.text, rounds::expectedOf(group.round, fuid).groups[g].text)
                << at << ": " << group.name << " is not whole";
            upper = group.round;
        }
        // The switches are saved last, sound before effects: each comes from a round between the
        // last acknowledged one and the round of what was saved before it.
        bool switchesOfRounds = false;
        for (int r = lastAck; r <= upper; ++r)
            for (int e = lastAck; e <= r; ++e)
                switchesOfRounds = switchesOfRounds || (found.isSound == (r % 2 == 0) && found.isEffect == (e % 3 == 0));
        EXPECT_TRUE(switchesOfRounds) << at << ": sound " << found.isSound << ", effects " << found.isEffect;
        if (together && found.groups[0].round != previousFirst) {
            for (const rounds::Group& group : found.groups) {
                ASSERT_EQ(group.round, found.groups[0].round) << at << ": " << group.name << " left the batch";
            }
        }
        if (found.groups.back().round != found.groups[0].round) ++cutRounds;
        previousFirst = found.groups[0].round;
    }
    std::printf("kills %d (%d after the saver had loaded), rounds acknowledged %d, last %d, "
                "%d stores left with a round saved in part\n",
                KELVARA_POWERLOSS_KILLS, killedWhileSaving, roundsSaved, lastAck, cutRounds);
    EXPECT_GT(roundsSaved, 0);
    EXPECT_GT(cutRounds, 0) << "some kills came in the middle of a round saved apart";
}
