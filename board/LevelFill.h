#pragma once
// The line rules of the random fill: which cells of "lo" are drawn, when a drawn value may stay,
// and whether any run of draws fills every random cell of a level.
#include <string>
#include <vector>

class GameLevel;

namespace levelfill {

// [column][row], row 0 at the top.
using Grid = std::vector<std::vector<int>>;

// Codes that ask for a random object: 0 (a draw from the general table) or a band base drawn in
// a colour (20, 40, 60, 80, 100, 180).
bool asksForRandomObject(int code);

// Same type as the fill compares: balloons, rockets, bombs, keys, helium and low balloons by their
// colour, every other kind by its code.
bool isSameType(int a, int b);

// Whether `value` at (x, y) makes no line of three with its neighbours in `grid`: not the third
// of two before it in its row or column, nor the middle of its row or column (cells after (x, y)
// still hold their file codes). The horizontal rules start at column 2, the vertical at row 2.
bool rulesHold(const Grid& grid, int x, int y, int value);

// Empty when some run of draws fills every random cell of `level` (its general pools built) under
// the rules; otherwise why not, naming the cell the search found no value for. A search too long
// to finish counts as fillable.
std::string getUnfillableReason(const GameLevel& level);

}  // namespace levelfill
