#pragma once
// The report's text: the HTML page that shows the charts and a table of every level, and the
// same figures as tab-separated values.
#include <string>
#include <vector>

#include "tools/levelsreport/PackFigures.h"

struct ReportSetup {
    int runsPerEpoch = 0;
    std::vector<long long> epochs;  // where each block of runs starts
    std::vector<int> gates;         // levels with a help gate, marked in the table
};

std::string reportPage(const std::vector<LevelFigures>& levels, const ReportSetup& setup);
std::string figuresTable(const std::vector<LevelFigures>& levels);
