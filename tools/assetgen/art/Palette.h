#pragma once
// The balloon colours, their shape marks and the board's cell size.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// One board cell in design pixels; every board object is drawn in a cell-sized picture.
constexpr double kCell = 76;
// Balloon colours 0 to 9 get pictures: levels use 1 to 8, colour 0 can be drawn into a special
// object through a level's colour pool, and 9 is spare for new levels.
constexpr int kColourCount = 10;

Rgb balloonColour(int colour);
// Frames of the idle flip-book "o%d_%d.png": 8, 10, 7, 10, 10, 7, 10, 11 for colours 1 to 8, else 7.
int idleFrameCount(int colour);
// The white shape mark that tells a colour apart without seeing colour: ring, heart, square, star,
// triangle, drop, diamond, crescent, flower, hexagon for colours 0 to 9.
void drawMark(cairo_t* cr, int colour, double cx, double cy, double size, double alpha);

}  // namespace assetgen
