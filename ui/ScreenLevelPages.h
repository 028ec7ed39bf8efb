#pragma once
// The pages of the level map: 23 filled pages of 1200 × 720 (times s) with their level places and
// scenery. Page 1 holds seven levels, every later page six, 139 in all.
#include <vector>

#include "ui/ScreenLevel.h"

constexpr int kLevelMapFilledPages = 23;
constexpr float kLevelPageWidth = 1200, kLevelPageHeight = 720;

std::vector<LEVEL_PAGE_DEF> levelMapPages(float s);
