#pragma once
// Shared pieces of the balancing tests: a temporary folder, local time fixed to UTC, a scripted
// runner and a call of the command with its output caught.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/BalanceStatistics.h"
#include "platform/system/FileUtils.h"
#include "tools/balance/BalanceCli.h"
#include "tools/balance/BalanceRunner.h"

namespace kelvara::test {

namespace fs = std::filesystem;

// Result stamps are local time; the tests fix the zone so that they can spell the names out.
inline void setTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kelvara-balance-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        else ADD_FAILURE() << "cannot make a temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, hidden ones included, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec)) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string read(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(platform::readWholeFile(*this / name, text)) << name;
        return text;
    }

private:
    std::string path_;
};

inline BalanceRunResult won(int score, int maxWaves, int totalWaves, int movesLeft, int jokers, int bombs, int rockets) {
    return {BalanceRunResult::Outcome::Won, score, maxWaves, totalWaves, movesLeft, jokers, bombs, rockets};
}
// A lost run with figures it must not be credited with.
inline BalanceRunResult lost(BalanceRunResult::Outcome how) { return {how, 900, 9, 99, 1, 9, 9, 9}; }

// Plays run i as entry (i − 1) mod size of its table; a won run's score grows by the epoch's
// seconds mod 97, so a run played from another epoch shows in the files.
class ScriptedRunner : public BalanceRunner {
public:
    struct Call {
        int run;
        double epoch;
        bool operator==(const Call&) const = default;
    };
    // `calls`, when given, collects every call; it sees only the runs played in the test's own
    // process (one job), not those of forked workers.
    explicit ScriptedRunner(std::vector<BalanceRunResult> table, std::vector<Call>* calls = nullptr,
                            std::function<void(int run)> onPlay = {})
        : table_(std::move(table)), calls_(calls), onPlay_(std::move(onPlay)) {}

    static BalanceRunResult resultOf(const std::vector<BalanceRunResult>& table, int run, double epoch) {
        BalanceRunResult r = table[size_t(run - 1) % table.size()];
        if (r.outcome == BalanceRunResult::Outcome::Won) r.score += int(int64_t(epoch) % 97);
        return r;
    }

    BalanceRunResult play(const std::string& levelText, int run, double epoch) override {
        EXPECT_FALSE(levelText.empty());
        if (calls_) calls_->push_back({run, epoch});
        if (onPlay_) onPlay_(run);
        return resultOf(table_, run, epoch);
    }

private:
    std::vector<BalanceRunResult> table_;
    std::vector<Call>* calls_;
    std::function<void(int)> onPlay_;
};

struct CliRun {
    int status = -1;
    std::string out, err;
};

inline std::string drain(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
}

// Runs the command over `args` (without the program name).
inline CliRun runCli(std::vector<std::string> args, const BalanceRunnerFactory& factory) {
    args.insert(args.begin(), "kelvara-balance");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CliRun r;
    r.status = runBalanceCli(int(args.size()), argv.data(), factory, out, err);
    r.out = drain(out);
    r.err = drain(err);
    return r;
}

}  // namespace kelvara::test
