/*
 * Renders the same level figures as an HTML page and as tab-separated text, returning strings and
 * writing nothing to disk. reportPage first totals the runs, then adds the charts by file name,
 * two short lists taken from one sorted view, and a table in the input order. figuresTable keeps
 * fractions where the page shows percentages. Small helpers handle number formatting and the
 * escaping of mechanic names.
 */
#include "tools/levelsreport/ReportPage.h"

#include <algorithm>
#include <cstdio>

namespace {

// `f` must hold exactly one floating-point conversion, as `v` is the only argument passed.
// snprintf cuts longer results to 63 characters plus the terminator.
std::string format(const char* f, double v) {
    char s[64];
    std::snprintf(s, sizeof s, f, v);
    return s;
}

// Works one input character at a time, so the & of an entity it has just written is not escaped
// again. Quotes pass unchanged, which suits element text but not attribute values.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string budgetText(const LevelFigures& l) {
    return std::to_string(l.budget) + (l.timed ? " s" : " moves");
}

// Lowest to highest block rate in whole per cent: rates 0.42, 0.55 and 0.48 give 42 to 55. The
// empty check must come first, as minmax_element on an empty range returns end iterators that
// cannot be dereferenced.
std::string spread(const LevelFigures& l) {
    if (l.epochWinRates.empty()) return "";
    const auto [low, high] = std::minmax_element(l.epochWinRates.begin(), l.epochWinRates.end());
    return format("%.0f", 100 * *low) + "&ndash;" + format("%.0f %%", 100 * *high);
}

// The levels sorted by measured win rate (ties by level), hardest first.
std::vector<const LevelFigures*> byWinRate(const std::vector<LevelFigures>& levels) {
    std::vector<const LevelFigures*> sorted;
    // The pointers refer into `levels`, so the result is valid only while that vector lives
    // unchanged.
    for (const LevelFigures& l : levels) sorted.push_back(&l);
    // A stable sort leaves equal win rates in input order, so ties run by level only if the input
    // does.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LevelFigures* a, const LevelFigures* b) { return a->winRate < b->winRate; });
    return sorted;
}

std::string shortList(const std::vector<const LevelFigures*>& list) {
    std::string out = "<ol>";
    for (const LevelFigures* l : list)
        out += "<li>level " + std::to_string(l->intent.level) + ": " + format("%.1f %%", 100 * l->winRate) +
               " won (intended " + format("%.0f %%", 100 * l->intent.winRate) + "), " + escaped(l->intent.mechanic) +
               "</li>";
    return out + "</ol>\n";
}

}  // namespace

std::string reportPage(const std::vector<LevelFigures>& levels, const ReportSetup& setup) {
    std::string epochs;
    for (long long e : setup.epochs) epochs += (epochs.empty() ? "" : ", ") + std::to_string(e);
    int runs = 0, wins = 0, never = 0;
    for (const LevelFigures& l : levels) {
        runs += l.runs;
        wins += l.wins;
        never += l.wins == 0;
    }
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kelvara levels report</title>\n"
        "<style>body{font-family:sans-serif;margin:24px;color:#222}img{max-width:100%;border:1px solid #ccc;"
        "margin:8px 0}table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px 7px;"
        "text-align:right}td.m{text-align:left}tr.gate{background:#f3efe0}th{background:#eee}</style>\n"
        "</head><body>\n<h1>Kelvara levels report</h1>\n";
    page += "<p>" + std::to_string(levels.size()) + " levels, " + std::to_string(setup.runsPerEpoch) +
            " runs of the automatic player from each of the epochs " + epochs + " (" + std::to_string(runs) +
            " runs, " + std::to_string(wins) + " won). Levels never won: " + std::to_string(never) +
            ". The same pack and options give the same figures.</p>\n";
    // Relative names: the charts must lie in the same folder as the page, under exactly these
    // names.
    page += "<img src=\"winrate.png\" alt=\"win rate per level\">\n"
            "<img src=\"movesleft.png\" alt=\"moves left per level\">\n"
            "<img src=\"epochs.png\" alt=\"win rate over the epochs\">\n";
    const std::vector<const LevelFigures*> sorted = byWinRate(levels);
    // With fewer than five levels both lists shrink to what is there, keeping the iterator offsets
    // below in range.
    const size_t n = std::min<size_t>(5, sorted.size());
    page += "<h2>Hardest five</h2>\n" + shortList({sorted.begin(), sorted.begin() + long(n)});
    // Reading the sorted view backwards puts the highest win rate first. With fewer than ten
    // levels, some appear in both lists.
    page += "<h2>Easiest five</h2>\n" + shortList({sorted.rbegin(), sorted.rbegin() + long(n)});
    page += "<h2>Every level</h2>\n<table>\n<tr><th>Level</th><th>Mechanic</th><th>Intended difficulty</th>"
            "<th>Intended win rate</th><th>Win rate</th><th>Over epochs</th><th>Average stars</th>"
            "<th>Left at a win</th><th>Budget</th><th>Attempts per success</th><th>No move left</th>"
            "<th>Average score</th></tr>\n";
    for (const LevelFigures& l : levels) {
        const bool gate = std::find(setup.gates.begin(), setup.gates.end(), l.intent.level) != setup.gates.end();
        page += gate ? "<tr class=\"gate\">" : "<tr>";
        page += "<td>" + std::to_string(l.intent.level) + "</td><td class=\"m\">" + escaped(l.intent.mechanic) +
                "</td><td>" + format("%.1f", l.intent.difficulty) + "</td><td>" +
                format("%.0f %%", 100 * l.intent.winRate) + "</td><td>" + format("%.1f %%", 100 * l.winRate) +
                "</td><td>" + spread(l) + "</td><td>" + format("%.2f", l.averageStars) + "</td><td>" +
                format("%.1f", l.averageMovesLeft) + (l.timed ? " s" : " moves") + "</td><td>" + budgetText(l) + "</td><td>" +
                (l.wins ? format("%.2f", l.attemptsPerSuccess) : std::string("never won")) + "</td><td>" +
                std::to_string(l.mixFails) + "</td><td>" + format("%.0f", l.averageScore) + "</td></tr>\n";
    }
    return page + "</table>\n</body></html>\n";
}

std::string figuresTable(const std::vector<LevelFigures>& levels) {
    std::string out =
        "level\tintended_difficulty\tintended_win_rate\truns\twins\twin_rate\tepoch_win_rates\taverage_stars\t"
        "average_moves_left\tbudget\ttimed\tattempts_per_success\tmix_fails\taverage_score\n";
    for (const LevelFigures& l : levels) {
        std::string epochs;
        // The block rates share one cell, joined by commas as in 0.420,0.550, so the column count
        // does not depend on the number of epochs.
        for (double r : l.epochWinRates) epochs += (epochs.empty() ? "" : ",") + format("%.3f", r);
        // The values must follow the header's column order. A level never won shows 0.000 attempts
        // here, where the page writes words.
        out += std::to_string(l.intent.level) + "\t" + format("%.1f", l.intent.difficulty) + "\t" +
               format("%.3f", l.intent.winRate) + "\t" + std::to_string(l.runs) + "\t" + std::to_string(l.wins) +
               "\t" + format("%.4f", l.winRate) + "\t" + epochs + "\t" + format("%.3f", l.averageStars) + "\t" +
               format("%.2f", l.averageMovesLeft) + "\t" + std::to_string(l.budget) + "\t" + (l.timed ? "1" : "0") +
               "\t" + format("%.3f", l.attemptsPerSuccess) + "\t" + std::to_string(l.mixFails) + "\t" +
               format("%.0f", l.averageScore) + "\n";
    }
    return out;
}
