#pragma once
// The balancing figures of one level of the pack: every run of the automatic player over several
// fixed epochs, summed up the way a level designer reads them.
#include <string>
#include <vector>

#include "engine/BalanceStatistics.h"

// What the designer meant a level to be (content/levels/curve.txt).
struct LevelIntent {
    int level = 0;
    double difficulty = 0;  // 1 very easy to 10 very hard
    double winRate = 0;     // the automatic player's intended share of won runs, 0 to 1
    std::string mechanic;
};

// Reads "level<TAB>difficulty<TAB>win rate<TAB>mechanic" lines ('#' starts a comment). False, with
// `error` set, when the file cannot be read or a line is malformed.
bool readLevelIntents(const std::string& path, std::vector<LevelIntent>& out, std::string& error);

struct LevelFigures {
    LevelIntent intent;
    int budget = 0;         // "gcnt": moves, or seconds when `timed`
    bool timed = false;
    int runs = 0, wins = 0, mixFails = 0;
    double winRate = 0;                 // wins / runs
    std::vector<double> epochWinRates;  // one per epoch block, in epoch order
    double averageStars = 0;            // over the won runs
    double averageMovesLeft = 0;        // over the won runs, in moves or seconds
    double averageScore = 0;            // over the won runs
    double attemptsPerSuccess = 0;      // runs / wins; 0 when never won
};

// Figures of `results` (run i at index i - 1), `epochs` blocks of equal length in run order, for a
// level whose text is `levelText`.
LevelFigures levelFigures(const LevelIntent& intent, const std::string& levelText,
                          const std::vector<BalanceRunResult>& results, int epochs);
