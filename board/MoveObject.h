#pragma once
// One possible move of the board: the cells it would burst (or the two swapped cells when it
// bursts no line), the swapped cells, its classification and its weight for the automatic player.
#include <vector>

#include "platform/base/Geometry.h"

struct MoveObject {
    std::vector<platform::Vec2> cells;
    platform::Vec2 fromCell;
    platform::Vec2 toCell;
    int moveType = -1;
    int simPoint = 0;
};
