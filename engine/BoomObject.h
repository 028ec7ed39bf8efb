#pragma once
// One group of matched runs built around a seed cell: the seed first, then the cells of its runs
// in the order found (runs shorter than three included; they do not burst).
#include <vector>

#include "platform/base/Geometry.h"

struct BoomObject {
    std::vector<platform::Vec2> cells;
    platform::Vec2 seed;      // its first cell
    int horizontalCount = 0;  // the horizontal run through the seed, seed included
    int verticalCount = 0;
    bool hasLock = false;     // some cell of the runs holds a cased object
    int colour = -1;          // the seed's matching value
};
