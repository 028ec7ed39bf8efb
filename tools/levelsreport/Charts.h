#pragma once
// The report's charts, drawn with cairo into PNG files: one value per level along the x axis.
#include <string>
#include <vector>

#include "tools/levelsreport/PackFigures.h"

// Each writes one PNG; false (with `error`) when the file cannot be written.
// Win rate per level, measured and intended, with the help gates marked.
bool drawWinRateChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates, const std::string& path,
                      std::string& error);
// Average moves left of the won runs, as a share of the budget, with the intended difficulty.
bool drawMovesLeftChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates,
                        const std::string& path, std::string& error);
// The win rate of each epoch block: the range over the blocks and their median per level.
bool drawEpochSpreadChart(const std::vector<LevelFigures>& levels, const std::vector<int>& gates,
                          const std::string& path, std::string& error);
