/*
 * Collects the outcome of each balancing run and turns the whole set into two text reports.
 * recordRun checks a result and stores it in parallel arrays indexed by run number, plus a
 * histogram of moves used by the wins. summary derives totals, averages and star shares from those
 * arrays on each call, so nothing derived is stored or can go stale. Both reports start from
 * summary, and the two write methods hand the text to an atomic file replacement under a
 * time-stamped name.
 */
#include "engine/BalanceStatistics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/GameLevel.h"
#include "platform/base/Log.h"
#include "platform/system/AtomicFile.h"

namespace {

void appendf(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Formats one piece into a fixed buffer and appends it. vsnprintf returns the full length wanted
// even when it cuts the text, so the length is capped at 255 characters; a negative return appends
// nothing.
void appendf(std::string& out, const char* fmt, ...) {
    char line[256];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    if (n > 0) out.append(line, std::min(size_t(n), sizeof line - 1));
}

// Single precision, as the reports have always been computed; 0 without runs or without a sum.
float ratio(float sum, int count) { return count == 0 || sum == 0 ? 0.0f : sum / float(count); }
float percent(int part, int whole) { return whole <= 0 || part == 0 ? 0.0f : float(part) / float(whole) * 100.0f; }

}  // namespace

BalanceSetup BalanceSetup::of(const GameLevel& level) {
    return {level.simset.iterationcount, level.simset.maxstep, level.gcnt, level.maxpoint};
}

// With "iterationcount" 10 each per-run array gets 11 entries, so a run number is its own index.
// Negative settings count as 0 and still leave one entry. The other arrays take their size from
// points_, which must stay declared before them.
BalanceStatistics::BalanceStatistics(const BalanceSetup& setup)
    : setup_(setup),
      stepCounts_(size_t(std::max(setup.maxStep, 0)) + 1, 0),
      points_(size_t(std::max(setup.iterationCount, 0)) + 1, 0),
      maxTurns_(points_.size(), 0),
      totalTurns_(points_.size(), 0),
      leftSteps_(points_.size(), 0),
      jokers_(points_.size(), 0),
      bombs_(points_.size(), 0),
      rockets_(points_.size(), 0),
      recorded_(points_.size(), false) {}

// All checks come before the first write, so a refused run leaves the statistics unchanged and its
// number free.
bool BalanceStatistics::recordRun(int run, const BalanceRunResult& result) {
    if (run < 1 || run > setup_.iterationCount) {
        KERROR("balancing: run %d refused, runs are numbered 1 to %d", run, setup_.iterationCount);
        return false;
    }
    const size_t i = size_t(run);
    if (recorded_[i]) {
        KERROR("balancing: run %d refused, it was recorded already", run);
        return false;
    }
    if (result.outcome == BalanceRunResult::Outcome::Won) {
        if (result.movesLeft < 0 || result.movesLeft > setup_.maxStep) {
            KERROR("balancing: run %d refused, %d moves left is outside 0 to \"maxstep\" %d", run, result.movesLeft,
                   setup_.maxStep);
            return false;
        }
        // Moves used are the budget less what is left: with "maxstep" 100 and 30 left, entry 70
        // goes up. The range check above keeps the index inside the histogram.
        stepCounts_[size_t(setup_.maxStep - result.movesLeft)] += 1;
        points_[i] = result.score;
        maxTurns_[i] = result.maxWaves;
        totalTurns_[i] = result.totalWaves;
        leftSteps_[i] = result.movesLeft;
        jokers_[i] = result.jokers;
        bombs_[i] = result.bombs;
        rockets_[i] = result.rockets;
    } else if (result.outcome == BalanceRunResult::Outcome::MixFail) {
        mixFail_ += 1;
    }
    // Losses are marked as well; their figures simply stay at the zeros set by the constructor.
    recorded_[i] = true;
    runsRecorded_ += 1;
    return true;
}

// Wins come from the histogram, averages from the scores. A win with score 0 is therefore counted
// in wins but not in scored.
BalanceSummary BalanceStatistics::summary() const {
    BalanceSummary s;
    for (size_t k = 0; k < s.stars.size(); ++k)
        s.stars[k] = int(int64_t(setup_.maxPoint) * GameLevel::kStarPercents[k] / 100);
    s.runs = runsRecorded_;
    for (int count : stepCounts_) s.wins += count;
    s.mixFail = mixFail_;

    // Sums in run order, so that the figures do not depend on the order the runs were recorded in.
    int64_t pointSum = 0;
    float maxTurn = 0, totalTurn = 0, jokers = 0, bombs = 0, rockets = 0, leftStep = 0;
    std::array<int, 3> inBand{};
    // Both start at the marker for "no score"; the first scored run replaces it outright, since
    // std::max against 999999999 would never let a real score through.
    s.maxPoint = s.minPoint = kNoScore;
    for (size_t i = 1; i < points_.size(); ++i) {
        const int score = points_[i];
        // Skips lost runs and runs not recorded yet, whose score is 0.
        if (score <= 0) continue;
        s.maxPoint = s.scored == 0 ? score : std::max(s.maxPoint, score);
        s.minPoint = s.scored == 0 ? score : std::min(s.minPoint, score);
        s.scored += 1;
        pointSum += score;
        maxTurn += float(maxTurns_[i]);
        totalTurn += float(totalTurns_[i]);
        jokers += float(jokers_[i]);
        bombs += float(bombs_[i]);
        rockets += float(rockets_[i]);
        leftStep += float(leftSteps_[i]);
        // Tested from the highest threshold down, so each run falls into one band at most. With
        // thresholds 100, 200 and 300, a score of 250 counts for the second star alone and 50 for
        // none, so the shares may add up to less than 100.
        if (score >= s.stars[2]) inBand[2] += 1;
        else if (score >= s.stars[1]) inBand[1] += 1;
        else if (score >= s.stars[0]) inBand[0] += 1;
    }
    const int n = s.scored;
    s.averagePoint = n == 0 ? 0 : int(pointSum / n);
    // Measured against the planned number of runs, not those recorded: 4 scored runs of 10 planned
    // give 40 even when only 5 have been played.
    s.complate = percent(n, setup_.iterationCount);
    s.maxTurn = ratio(maxTurn, n);
    s.totalTurn = ratio(totalTurn, n);
    s.jokers = ratio(jokers, n);
    s.bombs = ratio(bombs, n);
    s.rockets = ratio(rockets, n);
    s.leftStep = ratio(leftStep, n);
    for (size_t k = 0; k < inBand.size(); ++k) s.starShares[k] = percent(inBand[k], n);
    return s;
}

std::string BalanceStatistics::stepReport() const {
    const BalanceSummary s = summary();
    std::string out;
    appendf(out, "Iteration Count:\t%d\n", setup_.iterationCount);
    appendf(out, "Total Step:\t%d\n", setup_.totalStep);
    appendf(out, "Star1 Point:\t%d\n", s.stars[0]);
    appendf(out, "Star2 Point:\t%d\n", s.stars[1]);
    appendf(out, "Star3 Point:\t%d\n", s.stars[2]);
    appendf(out, "Av. Point:\t%d\n", s.averagePoint);
    appendf(out, "Max Point:\t%d\n", s.maxPoint);
    appendf(out, "Min Point:\t%d\n", s.minPoint);
    // "%%%f" puts the per cent sign before the number, as in "%40.000000".
    appendf(out, "Av. Complate:\t%%%f\n", double(s.complate));
    appendf(out, "Av. Max Turn:\t%f\n", double(s.maxTurn));
    appendf(out, "Av. Total Turn:\t%f\n", double(s.totalTurn));
    appendf(out, "Av. 5\t%f\n", double(s.jokers));
    appendf(out, "Av. Bomb\t%f\n", double(s.bombs));
    appendf(out, "Av. 4\t%f\n", double(s.rockets));
    appendf(out, "Av. Left Step:\t%f\n", double(s.leftStep));
    appendf(out, "Av. Star1:\t%%%f\n", double(s.starShares[0]));
    appendf(out, "Av. Star2:\t%%%f\n", double(s.starShares[1]));
    appendf(out, "Av. Star3:\t%%%f\n", double(s.starShares[2]));
    appendf(out, "Mix Fail:\t%d\n", s.mixFail);
    // Prints a line for each possible number of moves from 0 to "maxstep", including those no win
    // used.
    for (size_t used = 0; used < stepCounts_.size(); ++used) appendf(out, "%d\t%d\n", int(used), stepCounts_[used]);
    return out;
}

std::string BalanceStatistics::pointReport() const {
    const BalanceSummary s = summary();
    std::string out;
    appendf(out, "S1\t%d\n", s.stars[0]);
    appendf(out, "S2\t%d\n", s.stars[1]);
    appendf(out, "S3\t%d\n", s.stars[2]);
    out += "\tPnt\tMax Turn\tAv. Turn\tLeft Step\tAv. 5\tAv. Bomb\tAv. 4\n";
    // Each run number gets a row; a lost or unrecorded run shows zeros in every column after its
    // number.
    for (size_t i = 1; i < points_.size(); ++i)
        appendf(out, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", int(i), points_[i], maxTurns_[i], totalTurns_[i], leftSteps_[i],
                jokers_[i], bombs_[i], rockets_[i]);
    return out;
}

std::string BalanceStatistics::resultFileName(const std::string& folder, const std::string& prefix,
                                              const char* stampFormat, std::time_t when) {
    char stamp[128] = "";
    std::tm local{};
    // strftime returns 0 when the text does not fit and then leaves the buffer unspecified, so the
    // stamp is emptied before it is used.
    if (localtime_r(&when, &local) == nullptr || std::strftime(stamp, sizeof stamp, stampFormat, &local) == 0)
        stamp[0] = '\0';
    return folder + "/" + prefix + "_" + stamp + "_raw_result.txt";
}

// Reports the first rule broken. The length is counted in bytes, not characters, and exactly 200
// still passes.
std::string BalanceStatistics::getPrefixProblem(const std::string& prefix) {
    if (prefix.empty()) return "it is empty";
    if (prefix == "." || prefix == "..") return "it names a folder";
    if (prefix.find('/') != std::string::npos) return "it holds a '/'";
    if (prefix.find('\0') != std::string::npos) return "it holds a NUL character";
    if (prefix.size() > kMaxPrefixBytes) return "it is longer than " + std::to_string(kMaxPrefixBytes) + " bytes";
    return {};
}

namespace {
std::string writeReport(const std::string& path, const std::string& report) {
    std::string error;
    if (platform::replaceFileAtomically(path, report, error)) return path;
    KERROR("balancing: the result file %s was not written: %s", path.c_str(), error.c_str());
    return {};
}
}  // namespace

// The "Step_" and "Point_" parts of the stamps keep the two names apart when both files get the
// same `when`.
std::string BalanceStatistics::simulationWriteStepResult(const std::string& folder, const std::string& prefix,
                                                         std::time_t when) const {
    return writeReport(resultFileName(folder, prefix, kStepStamp, when), stepReport());
}

std::string BalanceStatistics::simulationWritePointResult(const std::string& folder, const std::string& prefix,
                                                          std::time_t when) const {
    return writeReport(resultFileName(folder, prefix, kPointStamp, when), pointReport());
}

