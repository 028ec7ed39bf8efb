/*
 * Loads the designer's intended curve and condenses one level's simulated runs into averages.
 * readLevelIntents turns each data line of a tab-separated file into an intent; levelFigures joins
 * such an intent with values from the loaded level text and with the run results. Results must
 * arrive in run order, since the per-epoch win rates are cut from consecutive stretches of the
 * vector.
 */
#include "tools/levelsreport/PackFigures.h"

#include <fstream>
#include <sstream>

#include "board/GameLevel.h"

bool readLevelIntents(const std::string& path, std::vector<LevelIntent>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        LevelIntent intent;
        std::string level, difficulty, winRate;
        // The last getline has no tab delimiter, so the mechanic takes the rest of the line, tabs
        // included. An empty mechanic fails the read, as getline extracts nothing.
        const bool read = std::getline(fields, level, '\t') && std::getline(fields, difficulty, '\t') &&
                          std::getline(fields, winRate, '\t') && std::getline(fields, intent.mechanic) &&
                          std::istringstream(level) >> intent.level && std::istringstream(difficulty) >> intent.difficulty &&
                          std::istringstream(winRate) >> intent.winRate;
        if (!read) {
            error = path + ":" + std::to_string(lineNumber) + ": expected level, difficulty, win rate and mechanic";
            return false;
        }
        out.push_back(intent);
    }
    return true;
}

LevelFigures levelFigures(const LevelIntent& intent, const std::string& levelText,
                          const std::vector<BalanceRunResult>& results, int epochs) {
    GameLevel level;
    level.LoadLevel(levelText.c_str());
    LevelFigures f;
    f.intent = intent;
    f.budget = level.gcnt;
    f.timed = level.countertype == 1;
    f.runs = int(results.size());
    // The star thresholds of the scene: 20, 48 and 70 per cent of the scale.
    const int thresholds[3] = {int(level.maxpoint * 0.20), int(level.maxpoint * 0.48), int(level.maxpoint * 0.70)};
    double stars = 0, movesLeft = 0, score = 0;
    // 1000 runs over 5 epochs give blocks of 200; a rate is pushed whenever i + 1 reaches a
    // multiple of 200.
    const int perEpoch = epochs > 0 ? f.runs / epochs : f.runs;
    int epochWins = 0;
    for (int i = 0; i < f.runs; ++i) {
        const BalanceRunResult& r = results[size_t(i)];
        if (r.outcome == BalanceRunResult::Outcome::Won) {
            ++f.wins;
            ++epochWins;
            // Each threshold reached counts one star: with maxpoint 1000 they are 200, 480 and
            // 700, so a won run scoring 500 adds 2.
            for (int t : thresholds) stars += r.score >= t;
            movesLeft += r.movesLeft;
            score += r.score;
        } else if (r.outcome == BalanceRunResult::Outcome::MixFail) {
            ++f.mixFails;
        }
        if (perEpoch > 0 && (i + 1) % perEpoch == 0) {
            f.epochWinRates.push_back(double(epochWins) / perEpoch);
            epochWins = 0;
        }
    }
    if (f.runs > 0) f.winRate = double(f.wins) / f.runs;
    // Without a win the averages keep 0 instead of dividing by zero.
    if (f.wins > 0) {
        f.averageStars = stars / f.wins;
        f.averageMovesLeft = movesLeft / f.wins;
        f.averageScore = score / f.wins;
        f.attemptsPerSuccess = double(f.runs) / f.wins;
    }
    return f;
}
