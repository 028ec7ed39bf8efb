#pragma once
// The balancing run's statistics over all its runs, and the two result files a level designer tunes
// a level with: the step file (averages and the histogram of moves used) and the point file (one
// line per run).
#include <array>
#include <ctime>
#include <string>
#include <vector>

class GameLevel;

// How one run of the automatic player ended and what it counted on the way.
struct BalanceRunResult {
    enum class Outcome {
        Won,
        OutOfMoves,  // the automatic player's moves ran out
        MixFail,     // no move was left after the shuffles
    };
    Outcome outcome = Outcome::OutOfMoves;
    // Only a won run keeps these; a lost run is recorded with zeros whatever they hold.
    int score = 0;       // final score, the leftover bonus included
    int maxWaves = 0;    // largest number of waves in one move
    int totalWaves = 0;  // waves of all moves
    int movesLeft = 0;   // the automatic player's moves left at the win
    int jokers = 0, bombs = 0, rockets = 0;  // specials created

    bool operator==(const BalanceRunResult&) const = default;
};

// The level values the statistics are sized and reported with.
struct BalanceSetup {
    int iterationCount = 1;  // runs, numbered from 1
    int maxStep = 100;       // moves the automatic player gets
    int totalStep = 0;       // the level's own move budget ("gcnt")
    int maxPoint = 0;        // the star scale

    // "iterationcount" and "maxstep" of the level's "simset", its "gcnt" and "maxpoint".
    static BalanceSetup of(const GameLevel& level);
    bool operator==(const BalanceSetup&) const = default;
};

// The step file's figures. "Scored" runs are those with a score above 0; every average and share
// is over them.
struct BalanceSummary {
    std::array<int, 3> stars{};  // score thresholds of stars one to three
    int runs = 0;                // runs recorded
    int wins = 0;                // runs won (the histogram's total)
    int mixFail = 0;
    int scored = 0;
    int averagePoint = 0;  // integer average
    int maxPoint = 0, minPoint = 0;
    float complate = 0;  // scored runs per "iterationcount", in per cent
    float maxTurn = 0, totalTurn = 0, jokers = 0, bombs = 0, rockets = 0, leftStep = 0;
    std::array<float, 3> starShares{};  // per cent of the scored runs in each star band
};

class BalanceStatistics {
public:
    // Min and max point when no run scored.
    static constexpr int kNoScore = 999999999;

    explicit BalanceStatistics(const BalanceSetup& setup);

    const BalanceSetup& setup() const { return setup_; }
    // Records how run `run` (1 to "iterationcount") ended. Refused with a log line (false): a run
    // out of that range, a run already recorded, a win whose moves left are not 0 to "maxstep".
    // Each run lands at its own index, so the order of recording changes nothing.
    bool recordRun(int run, const BalanceRunResult& result);
    int runsRecorded() const { return runsRecorded_; }
    // The run being played, shown with "iterationcount" as "%d/%d": 1 before the first ends.
    int runCounter() const { return runsRecorded_ + 1; }
    bool isComplete() const { return runsRecorded_ >= setup_.iterationCount; }

    BalanceSummary summary() const;
    // The two reports, every line ending in "\n".
    std::string stepReport() const;
    std::string pointReport() const;

    // "<folder>/<prefix>_<stamp>_raw_result.txt", the stamp being `stampFormat` (strftime) of
    // `when` in local time.
    static std::string resultFileName(const std::string& folder, const std::string& prefix, const char* stampFormat,
                                      std::time_t when);
    static constexpr const char* kStepStamp = "Step_%Y-%m-%d.%X";
    static constexpr const char* kPointStamp = "Point_%Y-%m-%d.%X";
    // The stamp and the ending add some 40 bytes; a file name may have 255.
    static constexpr size_t kMaxPrefixBytes = 200;
    // Empty when `prefix` is a plain file name, so that the files stay in their folder: not empty,
    // "." or "..", no '/' or NUL, at most kMaxPrefixBytes. Otherwise why not ("it holds a '/'").
    static std::string getPrefixProblem(const std::string& prefix);

    // Write the step or the point file stamped with `when`; the path written, or "" (with a log
    // line) when the file could not be written, in which case nothing is left behind.
    std::string simulationWriteStepResult(const std::string& folder, const std::string& prefix, std::time_t when) const;
    std::string simulationWritePointResult(const std::string& folder, const std::string& prefix,
                                           std::time_t when) const;

    bool operator==(const BalanceStatistics&) const = default;

private:
    BalanceSetup setup_;
    std::vector<int> stepCounts_;  // wins by moves used, "maxstep" + 1 entries
    // Per run, "iterationcount" + 1 entries; entry 0 stays 0.
    std::vector<int> points_, maxTurns_, totalTurns_, leftSteps_, jokers_, bombs_, rockets_;
    std::vector<bool> recorded_;
    int runsRecorded_ = 0;
    int mixFail_ = 0;
};

